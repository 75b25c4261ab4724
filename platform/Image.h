// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing PNG pictures as 32-bit ARGB pixels, for tools and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace image {

bool Load(const std::string& path, int& width, int& height, std::vector<uint32_t>& argb);
bool SavePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb);

}  // namespace image
