#pragma once
// A screenshot checked against the small reference picture kept in tests/window/references/.
//
// Both are shrunk to kReferenceWidth x kReferenceHeight by averaging, so antialiasing and
// sub-pixel placement wash out while a missing figure, a moved panel or a wrong colour still
// changes a block of pixels. On a mismatch a picture of reference | now | difference is written
// beside the screenshot and its path is printed. WB_ACCEPT_SCREENSHOTS=1 (scripts/accept_screenshots)
// writes the current picture as the reference instead.

#include <filesystem>
#include <string>

namespace test_support {

inline constexpr int kReferenceWidth = 128;
inline constexpr int kReferenceHeight = 72;

/// Checks the PNG `screenshot` against the reference `group/name.png` (an EXPECT failure names
/// what differs and where the difference picture is).
void ExpectMatchesReference(const std::filesystem::path& screenshot, const std::string& group,
                            const std::string& name);

}  // namespace test_support
