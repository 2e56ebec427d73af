#include "qt/painting/panel_painter.h"

#include "model/units.h"

#include "model/image.h"
#include "model/label.h"
#include "model/line.h"
#include "model/shape.h"
#include "qt/painting/caption_layout.h"
#include "qt/painting/picture_painter.h"
#include "qt/qt_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace quorindale {
namespace {

using namespace element;

// A picture box without a picture shows the system's button face.
const QColor panelBackColor{0xF0, 0xF0, 0xF0};
// Hatched fills repeat every eight pixels, as the system's hatch brushes do.
constexpr qreal hatchSpacing = 8.0;

QColor qtColor(Color color)
{
    return QColor(color.red, color.green, color.blue);
}

QRectF logicalRect(const Element& element)
{
    return QRectF(element.left / twipsPerPixel, element.top / twipsPerPixel, element.width / twipsPerPixel, element.height / twipsPerPixel);
}

// The design lived on whole screen pixels; putting edges on device pixels
// keeps one-pixel outlines sharp at any scale.
QPointF snapped(const QPainter& painter, const QPointF& point)
{
    const QTransform& toDevice = painter.deviceTransform();
    const QPointF device = toDevice.map(point);
    return toDevice.inverted().map(QPointF(std::round(device.x()), std::round(device.y())));
}

QRectF snapped(const QPainter& painter, const QRectF& rect)
{
    return QRectF(snapped(painter, rect.topLeft()), snapped(painter, rect.bottomRight()));
}

qreal devicePixelRatio(const QPainter& painter)
{
    return painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
}

// Pixmaps drawn once for each look and kept in Qt's pixmap cache, which is
// bounded and goes with the application. The cache is asked by the key it
// handed out: a key spelt out as text would be formatted anew for every
// element on every frame of the deal-in.
template <typename Look>
class KeptPixmaps {
public:
    template <typename Paint>
    QPixmap get(const Look& look, Paint paint)
    {
        QPixmap pixmap;
        const auto found = keys_.find(look);
        if (found != keys_.end() && QPixmapCache::find(found->second, &pixmap))
            return pixmap;
        pixmap = paint();
        keys_.insert_or_assign(look, QPixmapCache::insert(pixmap));
        return pixmap;
    }

private:
    std::map<Look, QPixmapCache::Key> keys_;
};

// Pictures at their natural size are drawn once per scale and kept: the
// background alone is repainted on every frame of the deal-in.
QPixmap naturalPixmap(Picture picture, qreal ratio)
{
    static KeptPixmaps<std::pair<Picture, qreal>> kept;
    return kept.get({picture, ratio}, [picture, ratio] {
        const QSizeF size = pictureSize(picture) * ratio;
        QPixmap pixmap(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintPicture(painter, QRectF(QPointF(0, 0), size), picture);
        painter.end();
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    });
}

void drawPicture(QPainter& painter, const QRectF& target, Picture picture)
{
    if (picture == Picture::None)
        return;
    const QSizeF natural = pictureSize(picture);
    if (std::abs(target.width() - natural.width()) < 0.01 && std::abs(target.height() - natural.height()) < 0.01) {
        painter.drawPixmap(snapped(painter, target.topLeft()), naturalPixmap(picture, devicePixelRatio(painter)));
        return;
    }
    paintPicture(painter, target, picture);
}

void drawLabel(QPainter& painter, const Label& label)
{
    if (label.caption().empty())
        return;
    const QRectF box = logicalRect(label);
    // The caption is named: the layout kept is not tied to it, but a
    // temporary here looks to GCC 14 as if it were (-Wdangling-reference).
    const QString caption = toQString(label.caption());
    const CaptionLayout& layout = captionLayout(label.font, caption, label.rightToLeft, label.wordWrap ? box.width() : 0);
    painter.setPen(qtColor(label.foreColor));
    layout.draw(painter, snapped(painter, box.topLeft()), box.width(), label.alignment);
}

// Hatch lines at multiples of the spacing in panel coordinates, so that the
// pattern lines up from one shape to the next as a hatch brush does.
void drawHatch(QPainter& painter, const QRectF& area, int fillStyle)
{
    const auto first = [](qreal value) { return std::floor(value / hatchSpacing) * hatchSpacing; };
    const qreal l = area.left();
    const qreal t = area.top();
    const qreal r = area.right();
    const qreal b = area.bottom();
    // On pixel centres, so that without antialiasing the lines are solid
    // pixels and the diagonals even one-pixel steps.
    const QPointF centre(0.5, 0.5);
    if (fillStyle == fillHorizontalLines || fillStyle == fillCross) {
        for (qreal y = first(t); y <= b; y += hatchSpacing)
            painter.drawLine(QPointF(l, y) + centre, QPointF(r, y) + centre);
    }
    if (fillStyle == fillVerticalLines || fillStyle == fillCross) {
        for (qreal x = first(l); x <= r; x += hatchSpacing)
            painter.drawLine(QPointF(x, t) + centre, QPointF(x, b) + centre);
    }
    if (fillStyle == fillUpwardDiagonal || fillStyle == fillDiagonalCross) { // upward, lower left to upper right: x + y is constant
        for (qreal sum = first(l + t); sum <= r + b; sum += hatchSpacing)
            painter.drawLine(QPointF(sum - b, b) + centre, QPointF(sum - t, t) + centre);
    }
    if (fillStyle == fillDownwardDiagonal || fillStyle == fillDiagonalCross) { // downward, upper left to lower right: x - y is constant
        for (qreal difference = first(l - b); difference <= r - t; difference += hatchSpacing)
            painter.drawLine(QPointF(difference + t, t) + centre, QPointF(difference + b, b) + centre);
    }
}

bool hatched(int fillStyle)
{
    return fillStyle >= fillHorizontalLines && fillStyle <= fillDiagonalCross;
}

// Draws the shape's look in `box`, whose edges lie on device pixels.
void paintShapeLook(QPainter& painter, const Shape& shape, const QRectF& box)
{
    // The outline is one pixel wide, inside the box, on pixel centres.
    const QRectF outline = box.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = std::min(box.width(), box.height()) / 8;
    QPainterPath path;
    path.addRoundedRect(outline, radius, radius);

    painter.save();
    if (shape.backOpaque)
        painter.fillPath(path, qtColor(shape.backColor));
    if (shape.fillStyle == fillSolid) {
        painter.fillPath(path, qtColor(shape.fillColor));
    } else if (hatched(shape.fillStyle)) {
        painter.save();
        painter.setClipPath(path, Qt::IntersectClip);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(qtColor(shape.fillColor), 1));
        drawHatch(painter, box, shape.fillStyle);
        painter.restore();
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(qtColor(shape.borderColor), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

// A shape without hatching looks the same wherever it stands, so each look
// is drawn once per size and scale and kept: the boxes under the pencil are
// drawn again on every frame of the deal-in. Hatching lines up across the
// panel, so hatched shapes are drawn where they stand.
QPixmap shapePixmap(const Shape& shape, const QSizeF& size, qreal ratio)
{
    const auto rgb = [](Color color) { return (color.red << 16) | (color.green << 8) | color.blue; };
    const int width = qRound(size.width() * ratio);
    const int height = qRound(size.height() * ratio);
    using Look = std::tuple<int, bool, int, int, int, int, int, qreal>;
    static KeptPixmaps<Look> kept;
    const Look look{shape.fillStyle, shape.backOpaque, rgb(shape.backColor), rgb(shape.fillColor),
                    rgb(shape.borderColor), width, height, ratio};
    return kept.get(look, [&shape, width, height, ratio] {
        QPixmap pixmap(width, height);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintShapeLook(painter, shape, QRectF(0, 0, width / ratio, height / ratio));
        painter.end();
        return pixmap;
    });
}

void drawShape(QPainter& painter, const Shape& shape)
{
    QRectF box = logicalRect(shape);
    if (shape.shape == ShapeType::RoundedSquare) {
        const qreal side = std::min(box.width(), box.height());
        box = QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    box = snapped(painter, box);
    if (hatched(shape.fillStyle))
        paintShapeLook(painter, shape, box);
    else
        painter.drawPixmap(box.topLeft(), shapePixmap(shape, box.size(), devicePixelRatio(painter)));
}

void drawLine(QPainter& painter, const Line& line)
{
    const QPointF half(0.5, 0.5);
    const QPointF from = snapped(painter, QPointF(line.x1 / twipsPerPixel, line.y1 / twipsPerPixel)) + half;
    const QPointF to = snapped(painter, QPointF(line.x2 / twipsPerPixel, line.y2 / twipsPerPixel)) + half;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, from.x() != to.x() && from.y() != to.y());
    painter.setPen(QPen(qtColor(line.color), 1));
    painter.drawLine(from, to);
    painter.restore();
}

// Where an element's drawing can reach, in its container's coordinates: its
// box, a caption's lines where they stand, a pixel more for outlines and
// edges put on device pixels.
QRectF paintedArea(const Element& element)
{
    if (!element.visible)
        return {};
    switch (element.kind()) {
    case Kind::Label: {
        const auto& label = static_cast<const Label&>(element);
        if (label.caption().empty())
            return {};
        const QRectF box = logicalRect(label);
        const QString caption = toQString(label.caption()); // named, as in drawLabel
        const CaptionLayout& layout = captionLayout(label.font, caption, label.rightToLeft, label.wordWrap ? box.width() : 0);
        return box.united(layout.inkArea(box.topLeft(), box.width(), label.alignment)).adjusted(-1, -1, 1, 1);
    }
    case Kind::Shape:
    case Kind::Image:
    case Kind::Panel:
        return logicalRect(element).adjusted(-1, -1, 1, 1);
    case Kind::Line: {
        const auto& line = static_cast<const Line&>(element);
        const QPointF from(line.x1 / twipsPerPixel, line.y1 / twipsPerPixel);
        const QPointF to(line.x2 / twipsPerPixel, line.y2 / twipsPerPixel);
        return QRectF(from, to).normalized().adjusted(-1, -1, 2, 2);
    }
    default:
        return {}; // text boxes, lists and buttons are widgets; timers show nothing
    }
}

void drawChildren(QPainter& painter, const Panel& panel, const QRectF& exposed);

void drawPanelSurface(QPainter& painter, const Panel& panel, const QRectF& area, const QRectF& exposed)
{
    painter.fillRect(snapped(painter, area), panelBackColor);
    if (panel.picture == Picture::Background) {
        // The paper, as big as the window, is quick to paint and is painted
        // where it shows; kept as a copy, it would be the largest thing the
        // game holds (1.9 MB at twice the size).
        painter.save();
        painter.setClipRect(exposed, Qt::IntersectClip);
        paintPicture(painter, QRectF(snapped(painter, area.topLeft()), pictureSize(panel.picture)), panel.picture);
        painter.restore();
    } else if (panel.picture != Picture::None) {
        drawPicture(painter, QRectF(area.topLeft(), pictureSize(panel.picture)), panel.picture);
    }
}

void drawChildPanel(QPainter& painter, const Panel& panel, const QRectF& exposed)
{
    const QRectF area = logicalRect(panel);
    painter.save();
    painter.setClipRect(snapped(painter, area), Qt::IntersectClip);
    drawPanelSurface(painter, panel, area, exposed);
    painter.translate(area.topLeft());
    drawChildren(painter, panel, exposed.translated(-area.topLeft()));
    painter.restore();
}

void drawChildren(QPainter& painter, const Panel& panel, const QRectF& exposed)
{
    for (auto child = panel.children.rbegin(); child != panel.children.rend(); ++child) {
        const Element& element = **child;
        if (!element.visible || !paintedArea(element).intersects(exposed))
            continue;
        switch (element.kind()) {
        case Kind::Label: drawLabel(painter, static_cast<const Label&>(element)); break;
        case Kind::Shape: drawShape(painter, static_cast<const Shape&>(element)); break;
        case Kind::Image: {
            const auto& image = static_cast<const Image&>(element);
            drawPicture(painter, logicalRect(image), image.picture);
            break;
        }
        case Kind::Line: drawLine(painter, static_cast<const Line&>(element)); break;
        case Kind::Panel: drawChildPanel(painter, static_cast<const Panel&>(element), exposed); break;
        default: break; // text boxes, lists and buttons are widgets; timers show nothing
        }
    }
}

// Puts `value` into `field` if it differs; says whether it did. Comparing
// before copying keeps the strings of a caption and its font from being
// copied on every tick while nothing changes.
template <typename T>
bool update(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// What drawChildren reads of one element, read into `look`; kept beside it
// so that the two change together. A nested panel's children are read on
// their own. A look holds only what its element's kind draws with, and a
// hidden element's look is blank. `look` was last read from the same
// element unless `fresh`; returns whether the look changed.
bool readLook(const Element& element, ElementLook& look, bool fresh)
{
    if (fresh)
        look = ElementLook{};
    if (!element.visible) {
        if (!look.visible)
            return fresh;
        look = ElementLook{};
        return true;
    }
    bool changed = update(look.visible, true) || fresh;
    // A line's ends stand in the look's box.
    const auto* line = element.kind() == Kind::Line ? static_cast<const Line*>(&element) : nullptr;
    changed = update(look.left, line != nullptr ? line->x1 : element.left) || changed;
    changed = update(look.top, line != nullptr ? line->y1 : element.top) || changed;
    changed = update(look.width, line != nullptr ? line->x2 : element.width) || changed;
    changed = update(look.height, line != nullptr ? line->y2 : element.height) || changed;
    switch (element.kind()) {
    case Kind::Label: {
        const auto& label = static_cast<const Label&>(element);
        changed = update(look.caption, label.caption()) || changed;
        changed = update(look.font, label.font) || changed;
        const ElementLook::Label text{static_cast<int>(label.alignment), label.wordWrap, label.rightToLeft};
        changed = update(look.label, text) || changed;
        changed = update(look.color, label.foreColor) || changed;
        break;
    }
    case Kind::Shape: {
        const auto& shape = static_cast<const Shape&>(element);
        const ElementLook::Shape drawn{static_cast<int>(shape.shape), shape.fillStyle, shape.borderColor,
                                       shape.backColor, shape.backOpaque};
        changed = update(look.shape, drawn) || changed;
        changed = update(look.color, shape.fillColor) || changed;
        break;
    }
    case Kind::Image:
        changed = update(look.picture, static_cast<int>(static_cast<const Image&>(element).picture)) || changed;
        break;
    case Kind::Line:
        changed = update(look.color, line->color) || changed;
        break;
    case Kind::Panel:
        changed = update(look.picture, static_cast<int>(static_cast<const Panel&>(element).picture)) || changed;
        break;
    default:
        break;
    }
    return changed;
}

// The same rectangle to the bit: a clip is worked out the same way every
// time, and QRectF's own comparison, fuzzy, was the dearest part of
// following a panel's elements on every tick.
bool sameRect(const QRectF& a, const QRectF& b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

struct Follower {
    std::vector<Footprint>& footprints;
    QPointF origin;
    QRegion& changed;
    std::size_t next = 0;
    bool sameElements = true;

    void note(const QRectF& area)
    {
        if (!area.isEmpty())
            changed += area.translated(origin).toAlignedRect();
    }

    // `offset` places the panel in the outermost panel; `clip` is where its
    // drawing can show there (nothing, if the panel is not drawn at all).
    // Laying out captions is the dear part, so an element whose look and
    // clip are unchanged keeps the area found before.
    void follow(const Panel& panel, const QPointF& offset, const QRectF& clip)
    {
        for (const Element* element : panel.children) {
            if (next == footprints.size()) {
                footprints.emplace_back();
                sameElements = false;
            }
            Footprint& print = footprints[next++];
            const bool lookChanged = readLook(*element, print.look, print.element != element);
            if (print.element != element || lookChanged || !sameRect(print.clip, clip)) {
                if (print.element != element)
                    sameElements = false;
                print.element = element;
                print.clip = clip;
                note(print.area);
                print.area = clip.isEmpty() ? QRectF() : paintedArea(*element).translated(offset).intersected(clip);
                note(print.area);
            }
            if (element->kind() == Kind::Panel)
                followInner(static_cast<const Panel&>(*element), offset, clip);
        }
    }

    void followInner(const Panel& inner, const QPointF& offset, const QRectF& clip)
    {
        const QRectF box = logicalRect(inner).translated(offset);
        follow(inner, box.topLeft(), inner.visible ? box.intersected(clip) : QRectF());
    }
};

} // namespace

PanelSurface surfaceOf(const element::Panel& panel)
{
    return {panel.width, panel.height, panel.picture};
}

void paintFocusMark(QPainter& painter, const QRectF& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(snapped(painter, area).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

bool followFootprints(const element::Panel& panel, const QPointF& origin, std::vector<Footprint>& footprints,
                      QRegion& changed)
{
    QRegion noted;
    Follower follower{footprints, origin, noted};
    follower.follow(panel, QPointF(0, 0), QRectF(0, 0, panel.width / twipsPerPixel, panel.height / twipsPerPixel));
    if (follower.next != footprints.size()) {
        footprints.resize(follower.next);
        follower.sameElements = false;
    }
    if (follower.sameElements)
        changed += noted;
    return follower.sameElements;
}

void paintPanel(QPainter& painter, const element::Panel& panel, const QRectF& exposed)
{
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawPanelSurface(painter, panel, QRectF(0, 0, panel.width / twipsPerPixel, panel.height / twipsPerPixel), exposed);
    drawChildren(painter, panel, exposed);
}

} // namespace quorindale
