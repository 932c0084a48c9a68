#pragma once
// DamageLedger: over one battle, the damage the fighter's side dealt by move and the damage the
// fighter took by source, the figures a designer tunes by. Pure bookkeeping: nothing reads it to
// play. Whoever strikes names itself with a Source around the blow; the enemy's and the fighter's
// damage entries book it under the innermost name.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

class DamageLedger {
 public:
  using Book = std::map<std::string, double, std::less<>>;

  // Moves and shots that deal damage (keys of `dealt`).
  static constexpr std::string_view kClone = "clone";
  static constexpr std::string_view kBombs = "bombs";
  static constexpr std::string_view kOther = "other";  // a blow nobody named
  // Sources of the fighter's hurt (keys of `taken`).
  static constexpr std::string_view kMelee = "melee";
  static constexpr std::string_view kArrows = "arrows";
  static constexpr std::string_view kLaser = "laser";
  static constexpr std::string_view kBossBlows = "boss_blows";

  /// Names the blows struck while it lives; the name must outlive it (a literal or a table).
  class Source {
   public:
    explicit Source(std::string_view name) : previous_(current_) { current_ = name; }
    ~Source() { current_ = previous_; }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

   private:
    std::string_view previous_;
  };

  /// The book key of a fighter's move played in clip `clip` ("attack3" -> "combo3", "skill1").
  static std::string_view MoveOf(std::string_view clip);
  /// The book key of a fighter's shot of bullet type `type` (0..17), "other" for the rest.
  static std::string_view ShotOf(int type);

  static void Dealt(double damage) { Book_(dealt_, damage); }
  static void Taken(double damage) { Book_(taken_, damage); }
  static const Book& dealt() { return dealt_; }
  static const Book& taken() { return taken_; }
  /// A battle starts with empty books.
  static void Reset();

 private:
  static void Book_(Book& book, double damage);
  static inline std::string_view current_;
  static inline Book dealt_, taken_;
};

}  // namespace game
