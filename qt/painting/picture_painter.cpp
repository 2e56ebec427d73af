#include "qt/painting/picture_painter.h"

#include "qt/painting/board_pictures.h"
#include "qt/painting/button_face.h"
#include "qt/painting/painted_icons.h"
#include "qt/painting/painted_pictures.h"
#include "qt/qt_text.h"
#include "window/texts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QString>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace quorindale {
namespace {

const QColor inkColour{0x1E, 0x26, 0x33};

// A line of text and the box its ink has to stay in, in the picture's own
// coordinates.
struct Caption {
    QString text;
    QRectF box;
};

struct TextPicture {
    bool buttonFace = false; // drawn on a button face; without one, plain text on the paper
    int largestPixelSize = 13;
    std::vector<Caption> captions;
};

TextPicture textPicture(Picture picture)
{
    switch (picture) {
    case Picture::BackButton:
        // The word sits left of the arrow, which points the way back in a
        // right-to-left screen.
        return {true, 12, {{toQString(texts::backButtonFace), QRectF(4, 3, 39, 18)}}};
    case Picture::StartButton:
        // The game draws its own divider at x = 80, so each half keeps clear of it.
        return {true,
                12,
                {{toQString(texts::startGameFace), QRectF(4, 3, 72, 19)},
                 {toQString(texts::suggestWordFace), QRectF(84, 3, 76, 19)}}};
    case Picture::DisplayQuestion:
        // 12 px fits the stand-in font at once; every size tried loads a face.
        return {false,
                12,
                {{toQString(texts::displayQuestionFace),
                  QRectF(1, 0.5, 325, 15)}}};
    case Picture::YesButton:
        return {true, 13, {{toQString(texts::yesFace), QRectF(6, 3, 82, 18)}}};
    case Picture::NoButton:
        return {true, 13, {{toQString(texts::noFace), QRectF(6, 3, 82, 18)}}};
    case Picture::HelpNotice:
        return {false,
                13,
                {{toQString(texts::helpNoticeFace),
                  QRectF(1, 0.5, 287, 15)}}};
    default:
        return {};
    }
}

// Regular weight on the button faces too: the first screen then loads one
// Persian face instead of two.
QFont captionFont(int pixelSize)
{
    QFont font;
    // One family rather than a list: Qt searches every installed font for the
    // fallbacks of a list when a face of it is first loaded.
    font.setFamily(QStringLiteral("Noto Sans Arabic"));
    font.setPixelSize(pixelSize);
    return font;
}

struct TextLayout {
    QFont font;
    qreal baselineOffset = 0; // from the vertical centre of the caption boxes
};

// The largest size at which every caption's ink fits its box. All captions of
// a picture share the size and the baseline so the two halves of a button match.
TextLayout layoutText(const TextPicture& drawn)
{
    constexpr int smallestPixelSize = 6;
    for (int size = drawn.largestPixelSize;; --size) {
        const QFont font = captionFont(size);
        const QFontMetricsF metrics(font);
        qreal inkTop = 0;
        qreal inkBottom = 0;
        bool fits = true;
        for (const Caption& caption : drawn.captions) {
            const QRectF ink = metrics.tightBoundingRect(caption.text);
            const qreal width = std::max(ink.width(), metrics.horizontalAdvance(caption.text));
            inkTop = std::min(inkTop, ink.top());
            inkBottom = std::max(inkBottom, ink.bottom());
            fits = fits && width <= caption.box.width() && inkBottom - inkTop <= caption.box.height();
        }
        if (fits || size == smallestPixelSize)
            return {font, -(inkTop + inkBottom) / 2};
    }
}

const TextLayout& cachedLayout(Picture picture, const TextPicture& drawn)
{
    static std::map<Picture, TextLayout> layouts;
    const auto found = layouts.find(picture);
    if (found != layouts.end())
        return found->second;
    return layouts.emplace(picture, layoutText(drawn)).first->second;
}

void paintButtonFace(QPainter& painter, const QRectF& bounds)
{
    const QRectF face = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, buttonFace::top);
    gradient.setColorAt(1, buttonFace::bottom);
    painter.setPen(QPen(buttonFace::border, 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(face, buttonFace::radius, buttonFace::radius);

    // A bright line under the top edge lifts the face off the paper.
    QColor shine = Qt::white;
    shine.setAlphaF(buttonFace::shineOpacity);
    painter.setPen(QPen(shine, 1));
    painter.drawLine(QPointF(face.left() + buttonFace::radius - 1, face.top() + 1),
                     QPointF(face.right() - buttonFace::radius + 1, face.top() + 1));
}

// An arrow pointing right, drawn like the one on the next-word face.
void paintRightArrow(QPainter& painter, const QRectF& box)
{
    const qreal cx = box.center().x();
    const qreal cy = box.center().y();
    const qreal half = box.width() / 2;
    const qreal headHalf = box.height() / 2;
    const qreal shaftHalf = headHalf * 0.32;
    const qreal headStart = cx + half * 0.05;

    QPainterPath arrow;
    arrow.moveTo(cx - half, cy - shaftHalf);
    arrow.lineTo(headStart, cy - shaftHalf);
    arrow.lineTo(headStart, cy - headHalf);
    arrow.lineTo(cx + half, cy);
    arrow.lineTo(headStart, cy + headHalf);
    arrow.lineTo(headStart, cy + shaftHalf);
    arrow.lineTo(cx - half, cy + shaftHalf);
    arrow.closeSubpath();

    QPen pen(buttonFace::arrow, 1);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(buttonFace::arrow);
    painter.drawPath(arrow);
}

// Paints a worded picture in its own coordinates (0,0 to its natural size).
void paintTextPicture(QPainter& painter, Picture picture, const QSizeF& size)
{
    const TextPicture drawn = textPicture(picture);
    if (drawn.buttonFace)
        paintButtonFace(painter, QRectF(QPointF(0, 0), size));
    if (picture == Picture::BackButton)
        paintRightArrow(painter, QRectF(45.5, 7.5, 9, 9));

    const TextLayout& layout = cachedLayout(picture, drawn);
    const QFontMetricsF metrics(layout.font);
    painter.setFont(layout.font);
    painter.setPen(inkColour);
    // Persian runs right to left; this also keeps trailing punctuation such as
    // the question mark and the dots at the left end where a reader expects them.
    painter.setLayoutDirection(Qt::RightToLeft);
    for (const Caption& caption : drawn.captions) {
        const qreal x = caption.box.center().x() - metrics.horizontalAdvance(caption.text) / 2;
        const qreal baseline = caption.box.center().y() + layout.baselineOffset;
        painter.drawText(QPointF(x, baseline), caption.text);
    }
}

} // namespace

QSizeF pictureSize(Picture picture)
{
    const PictureSize size = naturalSize(picture);
    return {static_cast<qreal>(size.width), static_cast<qreal>(size.height)};
}

void paintPicture(QPainter& painter, const QRectF& target, Picture picture)
{
    const QSizeF natural = pictureSize(picture);
    if (natural.isEmpty() || target.isEmpty())
        return;

    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / natural.width(), target.height() / natural.height());
    if (!paintFirstScreenPicture(painter, picture) && !paintBoardPicture(painter, picture))
        paintTextPicture(painter, picture, natural);
    painter.restore();
}

QCursor handPointer()
{
    constexpr int side = 32;
    const qreal ratio = qGuiApp ? std::max<qreal>(1, qGuiApp->devicePixelRatio()) : 1;
    const int pixels = static_cast<int>(std::ceil(side * ratio));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(static_cast<qreal>(pixels) / side, static_cast<qreal>(pixels) / side);
        paintHandPointer(painter);
    }
    pixmap.setDevicePixelRatio(static_cast<qreal>(pixels) / side);
    return QCursor(pixmap, 5, 0);
}

QIcon applicationIcon()
{
    // Drawn at the sizes the window system takes.
    constexpr qreal designed = 64;
    QIcon icon;
    for (const int side : {16, 32, 64, 128}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(side / designed, side / designed);
            paintApplicationIcon(painter);
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace quorindale
