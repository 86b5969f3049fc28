// A PNG file from an RGB picture (8 bits per channel, rows top to bottom),
// written with zlib: the terminal window's screenshots.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// False when the picture is empty or wrongly sized, or the file cannot be
// written.
bool WritePngRgb(const std::string& file, int width, int height, const std::vector<uint8_t>& rgb);
