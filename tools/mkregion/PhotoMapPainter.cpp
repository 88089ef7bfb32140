/*
 * Paints the region's map image in two ways and derives its mini map and overview picture from it.
 * The plain map is built up in layers on one painter: grid, neighbour links, then names, dots and
 * title box. The mini map is shrunk from the image between the links and the names, so it carries
 * neither names nor title. The user's map is the georeferenced picture stretched over the frame,
 * with colours near the dot colour moved away before the dots go on. Both end by cutting the
 * overview from the finished image.
 */
#include "PhotoMapPainter.h"

#include "MapDrawing.h"

#include "platform/CodePage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Land fills the plain map; Beyond fills whatever of the user's map frame its picture does not
// cover.
const QColor Land(232, 228, 204);
const QColor Beyond(214, 214, 206);
const QColor GridLine(198, 190, 158);
const QColor GridText(150, 140, 110);
const QColor Link(172, 98, 70);
const QColor NameColour(34, 34, 44);
const QColor MiniDot(150, 40, 30);

// Place names are stored in the data set's code page and are converted to UTF-8 before Qt draws
// them.
QString MapText(const std::string& codePageText)
{
    return QString::fromStdString(CodePageToUtf8(codePageText));
}

QFont MapFont(int pixels, bool bold)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void PaintGrid(QPainter& painter, const PlainMapFrame& frame)
{
    const auto [metres, label] = GridSpacing(frame.MetresPerMapPixel());
    const double step = metres / frame.MetresPerMapPixel();
    const MapPoint origin = frame.ToMap(GroundPoint{0, 0});
    // step is the spacing in map pixels, and origin is where ground point (0, 0) falls, so lines
    // lie at whole multiples of the spacing from it. firstColumn is the lowest k whose line is at
    // x ≥ 0: with origin.x 310 and step 200, ceil(-1.55) gives -1, so lines fall at 110, 310, 510
    // and on while below the width.
    const int firstColumn = static_cast<int>(std::ceil(-origin.x / step));
    const int firstRow = static_cast<int>(std::ceil(-origin.y / step));
    painter.setPen(QPen(GridLine, 1));
    for (int k = firstColumn; origin.x + k * step < frame.Width(); ++k)
        painter.drawLine(QPointF(origin.x + k * step, 0), QPointF(origin.x + k * step, frame.Height()));
    for (int k = firstRow; origin.y + k * step < frame.Height(); ++k)
        painter.drawLine(QPointF(0, origin.y + k * step), QPointF(frame.Width(), origin.y + k * step));
    // The grid's spacing written at every other crossing, so that the part
    // of the map in view always says it.
    painter.setPen(GridText);
    painter.setFont(MapFont(11, false));
    // Indexes count from the ground origin, so the even crossings that get labels do not depend on
    // where the frame's edges fall; each label sits 3 pixels right of and above its crossing.
    for (int column = firstColumn; origin.x + column * step < frame.Width(); ++column)
        for (int row = firstRow; origin.y + row * step < frame.Height(); ++row)
            if (column % 2 == 0 && row % 2 == 0)
                painter.drawText(QPointF(origin.x + column * step + 3, origin.y + row * step - 3), label);
}

void PaintLinks(QPainter& painter, const std::vector<PlannedPlace>& places, const std::vector<std::pair<int, int>>& links)
{
    // Lines join the centres (+0.5) of the two places' pixels.
    painter.setPen(QPen(Link, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (const auto& [a, b] : links)
        painter.drawLine(QPointF(places[a].x + 0.5, places[a].y + 0.5), QPointF(places[b].x + 0.5, places[b].y + 0.5));
}

// Names beside their dots, leaving out any that would cover a name
// already written.
void PaintNames(QPainter& painter, const std::vector<PlannedPlace>& places)
{
    const QFont font = MapFont(13, true);
    const QFontMetricsF metrics(font);
    std::vector<QRectF> written;
    for (const auto& place : places) {
        if (place.spare)
            continue;
        const QString name = MapText(place.name);
        const QPointF at(place.x + 8, place.y + 5);
        // A name starts 8 pixels right of and 5 below its dot, and its box is grown 2 pixels on
        // every side, so names that merely touch still count as covering; places earlier in the
        // list win.
        const QRectF box = metrics.boundingRect(name).translated(at).adjusted(-2, -2, 2, 2);
        if (std::any_of(written.begin(), written.end(), [&](const QRectF& r) { return r.intersects(box); }))
            continue;
        written.push_back(box);
        PaintLabel(painter, name, at, NameColour, font);
    }
}

void PaintDots(QPainter& painter, const std::vector<PlannedPlace>& places)
{
    for (const auto& place : places)
        if (!place.spare)
            PaintPlaceDot(painter, place.x, place.y);
}

void PaintTitleBox(QPainter& painter, const std::string& title, const QString& grid)
{
    // The box is 20 pixels wider than the wider of the two lines and sits 12 pixels in from the
    // top-left corner.
    const QFont big = MapFont(16, true), small = MapFont(12, false);
    const QString name = MapText(title);
    const QString line = "Grid squares: " + grid;
    const double width = std::max(QFontMetricsF(big).horizontalAdvance(name), QFontMetricsF(small).horizontalAdvance(line));
    painter.setPen(QPen(GridText, 1));
    painter.setBrush(QColor(250, 248, 236));
    painter.drawRect(QRectF(12, 12, width + 20, 52));
    PaintLabel(painter, name, QPointF(22, 34), NameColour, big);
    PaintLabel(painter, line, QPointF(22, 54), NameColour, small);
}

void AddMiniDots(QImage& mini, const std::vector<PlannedPlace>& places)
{
    QPainter painter(&mini);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(MiniDot);
    for (const auto& place : places)
        if (!place.spare)
            painter.drawEllipse(QPointF(place.x / 8.0, (place.y - 40) / 8.0), 1.6, 1.6);
}

// Colours of the user's picture that come near the dot colour move away
// from it, or the map's flashing would recolour them with a dot.
void KeepClearOfDotColour(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        // Each scan line is read as QRgb values, which matches the RGB32 image this is given.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            // Same 15-per-channel closeness as Quantize's reserved entry. Only blue moves, to 16
            // from the dot's blue on the side the pixel already lies, which takes it out of that
            // range.
            if (std::abs(qRed(p) - qRed(DotColour)) <= 15 && std::abs(qGreen(p) - qGreen(DotColour)) <= 15 &&
                std::abs(qBlue(p) - qBlue(DotColour)) <= 15)
                row[x] = qRgb(qRed(p), qGreen(p), qBlue(p) >= qBlue(DotColour) ? qBlue(DotColour) + 16 : qBlue(DotColour) - 16);
        }
    }
}

// The part of the map that holds the places, fitted into a view's picture.
QImage Overview(const QImage& map, const std::vector<PlannedPlace>& places)
{
    QRect around;
    for (const auto& place : places)
        if (!place.spare)
            around |= QRect(place.x, place.y, 1, 1);
    // The margin is at least 200 pixels, or a tenth of the longer side: places spread over 3000 by
    // 1000 pixels get 300 on every side, before the area is clipped to the map.
    const int margin = std::max({200, around.width() / 10, around.height() / 10});
    around = around.adjusted(-margin, -margin, margin, margin).intersected(map.rect());
    // The part is scaled to fit 768 by 512 with its shape kept and is centred, so any unused
    // strips show the dark fill.
    const QImage part = map.copy(around).scaled(768, 512, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage picture(768, 512, QImage::Format_RGB32);
    picture.fill(QColor(0, 40, 64));
    QPainter painter(&picture);
    painter.drawImage((768 - part.width()) / 2, (512 - part.height()) / 2, part);
    return picture;
}

} // namespace

std::pair<double, QString> GridSpacing(double metresPerPixel)
{
    // The first distance at least 150 map pixels long wins: at 3 metres a pixel, 200 m is 67
    // pixels and 500 m is 167, giving "500 m"; at 20 metres a pixel, 5 km at 250 pixels is the
    // first. Past 200 km it falls back to 500 km, however short that draws.
    for (double metres : {10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1e3, 2e3, 5e3, 1e4, 2e4, 5e4, 1e5, 2e5})
        if (metres / metresPerPixel >= 150)
            return {metres, metres < 1000 ? QString("%1 m").arg(metres) : QString("%1 km").arg(metres / 1000)};
    return {5e5, "500 km"};
}

PaintedPhotoMap PaintPlainPhotoMap(const PlainMapFrame& frame, const std::vector<PlannedPlace>& places,
                                   const std::vector<std::pair<int, int>>& links, const std::string& title)
{
    PaintedPhotoMap painted;
    painted.map = QImage(frame.Width(), frame.Height(), QImage::Format_RGB32);
    painted.map.fill(Land);
    QPainter painter(&painted.map);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The call order sets the stacking: grid under links, names under dots, title box over
    // everything.
    PaintGrid(painter, frame);
    PaintLinks(painter, places, links);
    // Shrunk here, after grid and links but before names, dots and title; the mini map then gets
    // its own smaller dots.
    painted.miniMap = ShrinkToMiniMap(painted.map);
    AddMiniDots(painted.miniMap, places);
    PaintNames(painter, places);
    PaintDots(painter, places);
    PaintTitleBox(painter, title, GridSpacing(frame.MetresPerMapPixel()).second);
    // The painter is ended before the image is copied for the overview.
    painter.end();
    painted.overview = Overview(painted.map, places);
    return painted;
}

PaintedPhotoMap PaintOnUserMap(const QImage& picture, const WorldFileMapFrame& frame,
                               const std::vector<PlannedPlace>& places)
{
    PaintedPhotoMap painted;
    painted.map = QImage(frame.Width(), frame.Height(), QImage::Format_RGB32);
    painted.map.fill(Beyond);
    QPainter painter(&painted.map);
    // The picture is stretched to its size on the map regardless of its own shape and placed at
    // the top-left.
    painter.drawImage(0, 0, picture.scaled(frame.PictureWidthOnMap(), frame.PictureHeightOnMap(), Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation));
    // Done before the dots, so only the dots keep the exact dot colour that Quantize reserves.
    KeepClearOfDotColour(painted.map);
    painted.miniMap = ShrinkToMiniMap(painted.map);
    AddMiniDots(painted.miniMap, places);
    // Antialiasing is switched on only now, for the dots, after the picture was drawn.
    painter.setRenderHint(QPainter::Antialiasing);
    PaintDots(painter, places);
    painter.end();
    painted.overview = Overview(painted.map, places);
    return painted;
}
