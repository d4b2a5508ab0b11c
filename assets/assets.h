// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application's embedded assets (models, fish texture, presentation
// pictures, icons) and their resource paths. Linking the `assets` library
// makes them available under ":/".
#include <array>
#include <string_view>

namespace assets {

// The six models, ":/models/<name>.mesh".
inline constexpr std::array<std::string_view, 6> kModelNames{"sousmarin",       "helice", "periscope", "poisson",
                                                             "supportlampebis", "lampe"};
inline constexpr std::string_view kFishTexture = ":/textures/poisson.png";
inline constexpr std::string_view kFirstOrderPicture = ":/pictures/image1.png";
inline constexpr std::string_view kSecondOrderPicture = ":/pictures/image2.png";
// Each picture also at twice the resolution, for screens with a device pixel
// ratio of 2: the same name with "@2x" before ".png".
inline constexpr std::string_view kDoubleResolutionSuffix = "@2x";
// Each picture also with its texts in each translation's language: the
// same name with "_<code>" before ".png" (and before "@2x"), "image1_en.png".
// Icons ":/icons/asservissement-<N>.png" for each size N.
inline constexpr std::array<int, 8> kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// True when the embedded files can be read (the resources are linked in).
bool available();

} // namespace assets
