// Potions, buff pickups and the battle tutorial's steps through the fighter's buttons.
#include <gtest/gtest.h>

#include "fighter_fixture.h"
#include "game/pickups/gold_controller.h"

namespace {

using fighter_test::Fighter;
using GM = game::GameManager;

// Neither button spends a potion when no health is missing: the counts stay at the starting 3 and
// 1, and no effect object appears.
TEST_F(Fighter, APotionAtFullHealthIsNotDrunk) {
  GM::Tinker = 0;
  auto& p = Spawn(1);  // 3500 health
  p.OnclickHelpHealth();
  p.OnclickHelpHealth1();
  EXPECT_EQ(GM::numberHealth, 3);
  EXPECT_EQ(GM::numberBigHealth, 1);
  EXPECT_EQ(Count("EffOfBuffHealth"), 0);
}

TEST_F(Fighter, ASmallPotionFillsUpToTheMaximumAndLocksBothPotionsBriefly) {
  GM::Tinker = 0;
  GM::levelPlayer = 20;
  auto& p = Spawn(1);  // 13000 health
  p.Hit_Enemy(1000);
  p.OnclickHelpHealth();
  // HealthMaxPlayer holds the current health and healthLocal the maximum. After the hit, 12000 +
  // 4000 would pass the maximum, so the refill stops at 13000.
  EXPECT_FLOAT_EQ(p.HealthMaxPlayer, p.healthLocal);
  EXPECT_FLOAT_EQ(p.bloodClipX, 0);
  EXPECT_EQ(GM::numberHealth, 2);
  EXPECT_EQ(Count("EffOfBuffHealth"), 1);
  EXPECT_FALSE(game::ports::ColliderEnabled(*p.BoxHealth));
  EXPECT_FALSE(game::ports::ColliderEnabled(*p.BoxBigHealth));
  EXPECT_FLOAT_EQ(game::ports::SpriteAlpha(*p.BoxBigHealth), 0.3f);
  Run(0.25f);
  EXPECT_TRUE(game::ports::ColliderEnabled(*p.BoxHealth));
  EXPECT_FLOAT_EQ(game::ports::SpriteAlpha(*p.BoxHealth), 1);
  p.Hit_Enemy(5000);
  p.OnclickHelpHealth();  // 4000 back: the bar moves by 4000 / max
  EXPECT_FLOAT_EQ(p.HealthMaxPlayer, p.healthLocal - 1000);
  // The bar's offset is 0 at full health and otherwise minus the missing share, here -1000 /
  // 13000, about -0.077.
  EXPECT_NEAR(p.bloodClipX, -1000 / p.healthLocal, 1e-6f);
  // Health is still 1000 short, so the small potion is held back by its empty stock alone, and the
  // big one below has something to refill.
  GM::numberHealth = 0;
  p.OnclickHelpHealth();
  EXPECT_FLOAT_EQ(p.HealthMaxPlayer, p.healthLocal - 1000) << "none left";
  p.OnclickHelpHealth1();
  EXPECT_FLOAT_EQ(p.HealthMaxPlayer, p.healthLocal);
  EXPECT_EQ(GM::numberBigHealth, 0);
}

TEST_F(Fighter, ACoinIsMagnetisedWithTheStagesValue) {
  GM::stage = 35;
  auto& p = Spawn(0);
  eng::GameObject& coin = engine.CreateObject("coin");
  coin.setTag("Coin");
  auto& seam = coin.AddComponent<game::GoldController>();
  p.OnTriggerEnter2D(coin);
  EXPECT_TRUE(seam.isMagnet);
  EXPECT_EQ(seam._value, 50);
}

TEST_F(Fighter, ABuffPickedUpAgainIsConsumedWithoutExtendingIt) {
  auto& p = Spawn(0);
  auto pickup = [&](const char* tag) -> eng::GameObject& {
    eng::GameObject& o = engine.CreateObject(tag);
    o.setTag(tag);
    p.OnTriggerEnter2D(o);
    return o;
  };
  eng::GameObject& first = pickup("Attack");
  EXPECT_TRUE(first.isDestroying());
  EXPECT_TRUE(p.istangdame);
  EXPECT_EQ(GM::hesotangdame, 2);
  EXPECT_TRUE(p.bieutuongAttack->activeSelf());
  EXPECT_EQ(Count("tangAttack"), 1);
  Run(5);
  eng::GameObject& second = pickup("Attack");
  EXPECT_TRUE(second.isDestroying());
  EXPECT_EQ(Count("tangAttack"), 0) << "no second effect";
  // 5 + 5.1 s puts this 10.1 s after the first pickup. Had the second pickup restarted the 10 s,
  // the buff would last until 15 s.
  Run(5.1f);
  EXPECT_FALSE(p.istangdame) << "ends 10 s after the first pickup";
  EXPECT_EQ(GM::hesotangdame, 1);
  EXPECT_FALSE(p.bieutuongAttack->activeSelf());

  pickup("Defense");
  // This factor falls from 10 to 6 while the buff lasts, whereas the attack factor above rises
  // from 1 to 2.
  EXPECT_EQ(p.hesotangthu, 6);
  EXPECT_TRUE(p.bieutuongThu->activeSelf());
  Run(10.1f);
  EXPECT_EQ(p.hesotangthu, 10);
  EXPECT_FALSE(p.istangthu);

  // The control case: a tag that names no pickup must not consume the object.
  eng::GameObject& other = pickup("Untagged");
  EXPECT_FALSE(other.isDestroying());
}

class Tutorial : public Fighter {
 protected:
  bool Hand(int i) { return controller().HandTutorial[static_cast<std::size_t>(i)]->activeSelf(); }
  // Dereferences the lookup, so the name must belong to an object that exists in the scene.
  bool Enabled(const char* name) { return game::ports::ColliderEnabled(*engine.Find(name)); }
};

TEST_F(Tutorial, EveryStepFromTheWalkToTheSlide) {
  GM::Tutorial = 0;
  GM::number_tutorial = 0;
  auto& p = Spawn(4);
  // Switched off by hand so that finding it enabled after the walk to the right proves that the
  // step itself opened the button.
  engine.Find("Attack")->GetComponent<eng::Clickable>()->colliderEnabled = false;
  EXPECT_FALSE(Hand(2)) << "the start-up hand is for step 2 only";

  p.Playergoleft();
  EXPECT_FALSE(Hand(0));
  EXPECT_TRUE(Hand(1));
  Run(0.55f);
  EXPECT_EQ(GM::number_tutorial, 1);
  p.Playergoleft();  // not this step's button: nothing
  Run(0.55f);
  EXPECT_EQ(GM::number_tutorial, 1);

  p.Playergoright();
  EXPECT_FALSE(Hand(1));
  EXPECT_TRUE(Hand(2));
  EXPECT_TRUE(Enabled("Attack"));
  Run(0.55f);
  EXPECT_EQ(GM::number_tutorial, 2);
  p.PlayerIdle();

  p.OnclickAttack();
  EXPECT_EQ(GM::number_tutorial, 3);
  EXPECT_FALSE(Hand(2));
  EXPECT_TRUE(Hand(3));
  EXPECT_TRUE(Enabled("Skill1"));
  EXPECT_FALSE(Enabled("Attack"));
  Run(0.6f);  // the combo ends

  Enemy(7.0f);
  p.OnclickSkill1();
  EXPECT_FALSE(Hand(3));
  // The press only hides the hand. The counter waits for the skill's own "attack" event, which
  // moves it to 4 and opens Skill2.
  EXPECT_EQ(GM::number_tutorial, 3);
  Run(0.45f);  // skill1's first "attack": skill1katana
  EXPECT_TRUE(Hand(4));
  EXPECT_EQ(GM::number_tutorial, 4);
  EXPECT_TRUE(Enabled("Skill2"));
  Run(0.7f);

  p.OnclickSkill2();
  EXPECT_FALSE(Hand(4));
  Run(0.55f);  // skill2's "attack": skill2katana starts its rain
  EXPECT_EQ(GM::number_tutorial, 5);
  EXPECT_TRUE(Hand(5));
  EXPECT_FALSE(Enabled("Skill2"));
  EXPECT_TRUE(Enabled("Slide"));
  EXPECT_EQ(battle->sinhStage1, 0) << "no wave before the slide";
  Run(0.6f);

  p.OnclickSlide();
  EXPECT_EQ(GM::number_tutorial, 6);
  EXPECT_FALSE(Hand(5));
  EXPECT_EQ(battle->sinhStage1, 1);
  // The skills' countdowns still run: they open when those end, not now.
  EXPECT_FALSE(Enabled("Skill1"));
  EXPECT_FALSE(Enabled("Skill2"));
  EXPECT_TRUE(Enabled("Attack"));
  Run(6);
  // A slide at step 5 started the wave; one at step 6 must not start another, so sinhStage1 stays
  // at 1.
  p.OnclickSlide();
  EXPECT_EQ(battle->sinhStage1, 1) << "step 6 is the end";
  Run(40);
  EXPECT_TRUE(Enabled("Skill1"));
  EXPECT_TRUE(Enabled("Skill2"));
}

TEST_F(Tutorial, StepTwoShowsItsHandAtStartUp) {
  GM::Tutorial = 0;
  // Must be set before Spawn, because the hand is chosen while the fighter starts up.
  GM::number_tutorial = 2;
  Spawn(4);
  EXPECT_TRUE(Hand(2));
}

TEST_F(Tutorial, PastTheTutorialNoHandShowsAndNoButtonIsTouched) {
  GM::Tutorial = 1;
  // Step 2 is where an attack would otherwise move the counter to 3 and disable the Attack button,
  // so only Tutorial = 1 can explain that nothing changes.
  GM::number_tutorial = 2;
  auto& p = Spawn(4);
  p.OnclickAttack();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Hand(i));
  EXPECT_TRUE(Enabled("Attack"));
  EXPECT_EQ(GM::number_tutorial, 2);
}

}  // namespace
