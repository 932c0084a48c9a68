#pragma once
// The shop scene "shop": weapon list, preview stand, upgrade dialog, item list and dialog, the
// counters, two tabs, the back button and the tutorial hands, wired into one ShopController.

#include <memory>
#include <string_view>

namespace eng {
class Engine;
class SkeletonData;
}  // namespace eng

namespace content {

inline constexpr std::string_view kShopScene = "shop";
/// Path prefix of the ten preview figures ("ShopPreview/0" .. "ShopPreview/9").
inline constexpr std::string_view kShopPreviewPath = "ShopPreview/";

/// Registers the scene and its ten preview templates.
void RegisterShopScene(eng::Engine& engine);

/// The preview body of weapon `weapon` (0..9): the fighter's rig for it, with "idle", "skill1", "skill2".
std::shared_ptr<const eng::SkeletonData> ShopPreviewRig(int weapon);

}  // namespace content
