#pragma once
// Baseline colour JPEG encoding with libjpeg.
#include <QImage>
#include <cstdint>
#include <vector>

std::vector<std::uint8_t> EncodeJpeg(const QImage& image, int quality);
