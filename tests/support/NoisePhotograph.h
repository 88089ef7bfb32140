#pragma once
// A photograph of noise, 32 bits a pixel as the picture cache holds them:
// every pixel differs from its neighbours, so any change in the scaling, or
// a band drawn from the wrong place, shows.
#include <QImage>
#include <random>

inline QImage NoisePhotograph(QSize size, unsigned seed)
{
    QImage photograph(size, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < size.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(photograph.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = 0xff000000U | (random() & 0xffffffU);
    }
    return photograph;
}
