#pragma once
// Renders a view of the landscape as a photograph taken at a place: a
// column-by-column height-field renderer with sky, clouds, haze and water,
// and the view's subject standing in the foreground.
#include "GroundGrid.h"
#include "Subject.h"

#include <QImage>

struct Camera {
    double x = 0, y = 0;        // map point
    double bearingDegrees = 0;  // 0 north, 90 east
    int width = 768, height = 512;
    unsigned mood = 0;          // chooses light and weather
    Subject subject;
    bool drawSubject = true;    // false: the same framing with the subject left out
};

QImage RenderPhoto(const Terrain& terrain, const GroundGrid& grid, const Camera& camera);

// What the photograph shows: the camera's subject, or the plain landscape
// when the subject needs water (the sea) along its walk and none lies within
// reach.
Subject PhotographedSubject(const Terrain& terrain, const Camera& camera);
