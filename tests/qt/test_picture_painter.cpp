#include "qt/painting/picture_painter.h"

#include "qt/painting/painted_icons.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cstdlib>
#include <limits>
#include <string>

namespace quorindale {
namespace {

constexpr Picture everyPicture[] = {
    Picture::Background, Picture::Pencil,      Picture::LifeHeld,        Picture::LifeLost,
    Picture::BackButton, Picture::HintNextFace, Picture::OnePerson,      Picture::TwoPersons,
    Picture::CheckMark,  Picture::StartButton, Picture::DisplayQuestion, Picture::YesButton,
    Picture::NoButton,   Picture::HelpNotice,
};

std::string nameOf(Picture picture)
{
    return "picture " + std::to_string(static_cast<int>(picture));
}

class PicturePainter : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance())
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_picture_painter";
        static char* argv[] = {name, nullptr};
        // Left alive on purpose: the painter keeps its loaded pictures until exit.
        new QGuiApplication(argc, argv);
    }
};

QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage paintedAt(Picture picture, const QRect& target, const QSize& canvas)
{
    QImage image = blankImage(canvas.width(), canvas.height());
    QPainter painter(&image);
    paintPicture(painter, QRectF(target), picture);
    return image;
}

bool isInk(QRgb pixel)
{
    return qAlpha(pixel) > 0;
}

// Dark, opaque pixels: the lettering and outlines, not the light button faces.
bool isDarkInk(QRgb pixel)
{
    return qAlpha(pixel) > 200 && qGray(pixel) < 100;
}

template <typename Predicate>
QRect boundsOf(const QImage& image, Predicate wanted, const QRect& within)
{
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (wanted(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QRect inkBounds(const QImage& image)
{
    return boundsOf(image, isInk, image.rect());
}

int inkOutside(const QImage& image, const QRect& target)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!target.contains(x, y) && isInk(image.pixel(x, y)))
                ++count;
    return count;
}

// Average per-pixel difference in opacity and brightness of two images of one size.
double meanDifference(const QImage& a, const QImage& b)
{
    long difference = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            difference += std::abs(qAlpha(p) - qAlpha(q)) + std::abs(qGray(p) - qGray(q));
        }
    return static_cast<double>(difference) / (static_cast<double>(a.width()) * a.height());
}

TEST_F(PicturePainter, EveryPictureHasANaturalSizeExceptNone)
{
    EXPECT_EQ(pictureSize(Picture::None), QSizeF(0, 0));
    for (const Picture picture : everyPicture) {
        SCOPED_TRACE(nameOf(picture));
        const QSizeF size = pictureSize(picture);
        EXPECT_GT(size.width(), 0);
        EXPECT_GT(size.height(), 0);
    }

    const QImage nothing = paintedAt(Picture::None, QRect(10, 10, 40, 40), QSize(60, 60));
    EXPECT_TRUE(inkBounds(nothing).isNull());
}

// Each picture is drawn where it is asked to be, at the size it is asked for,
// offset and enlarged as the window does on a high-density screen.
TEST_F(PicturePainter, PaintsInsideTheTargetAndNowhereElse)
{
    constexpr int scale = 3;
    constexpr int margin = 7;
    for (const Picture picture : everyPicture) {
        SCOPED_TRACE(nameOf(picture));
        const QSize natural = pictureSize(picture).toSize();
        const QRect target(QPoint(margin, margin), natural * scale);
        const QImage image = paintedAt(picture, target, target.size() + QSize(2 * margin, 2 * margin));

        EXPECT_EQ(inkOutside(image, target), 0);
        const QRect ink = inkBounds(image);
        ASSERT_FALSE(ink.isNull()) << "nothing was painted";
        // Every picture uses most of its box; one drawn at natural size in a
        // larger target would not.
        EXPECT_GT(ink.width(), target.width() / 2);
        EXPECT_GT(ink.height(), target.height() / 2);
    }
}

// The wordless pictures are painted in code after their designs, kept in
// tests/qt/reference; each must show its own drawing, rendered as vectors at
// the target's resolution rather than enlarged.
TEST_F(PicturePainter, DrawnPicturesShowTheirAssetAtFullResolution)
{
    struct Case {
        Picture picture;
        QString asset;
    };
    const QString reference = QStringLiteral(QUORINDALE_REFERENCE_PICTURES "/");
    const Case cases[] = {
        {Picture::Background, reference + "background.svg"},
        {Picture::Pencil, reference + "pencil.svg"},
        {Picture::LifeHeld, reference + "life-held.svg"},
        {Picture::LifeLost, reference + "life-lost.svg"},
        {Picture::HintNextFace, reference + "hint-next.svg"},
        {Picture::OnePerson, reference + "one-person.svg"},
        {Picture::TwoPersons, reference + "two-persons.svg"},
        {Picture::CheckMark, reference + "check-mark.svg"},
    };
    constexpr int scale = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset.toStdString());
        QSvgRenderer asset{c.asset};
        ASSERT_TRUE(asset.isValid());
        EXPECT_EQ(asset.viewBoxF().size(), pictureSize(c.picture)) << "drawn at its natural size";

        const QSize size = pictureSize(c.picture).toSize() * scale;
        const QImage painted = paintedAt(c.picture, QRect(QPoint(0, 0), size), size);
        QImage expected = blankImage(size.width(), size.height());
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            asset.render(&painter, QRectF(QPointF(0, 0), size));
        }
        EXPECT_LT(meanDifference(painted, expected), 0.5);
    }
}

// The pointing hand and the window's icon are painted after their designs
// too: the hand's in tests/qt/reference, the icon's the file the desktop
// shows.
TEST_F(PicturePainter, TheHandAndTheIconShowTheirDesigns)
{
    struct Case {
        void (*paint)(QPainter&);
        QString design;
    };
    const Case cases[] = {
        {paintHandPointer, QStringLiteral(QUORINDALE_REFERENCE_PICTURES "/hand-pointer.svg")},
        {paintApplicationIcon, QStringLiteral(QUORINDALE_ICON_FILE)},
    };
    constexpr int scale = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design.toStdString());
        QSvgRenderer design{c.design};
        ASSERT_TRUE(design.isValid());
        const QSizeF natural = design.viewBoxF().size();
        const QSize size = (natural * scale).toSize();
        QImage painted = blankImage(size.width(), size.height());
        {
            QPainter painter(&painted);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            c.paint(painter);
        }
        QImage expected = blankImage(size.width(), size.height());
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            design.render(&painter, QRectF(QPointF(0, 0), size));
        }
        EXPECT_GT(inkBounds(painted).width(), size.width() / 2);
        EXPECT_LT(meanDifference(painted, expected), 0.5);
    }
}

// The two halves of the start button are separate click areas split at x = 80,
// where the game draws a divider: each half carries its own caption.
TEST_F(PicturePainter, StartButtonCaptionsStayInTheirHalves)
{
    constexpr int scale = 4;
    constexpr int divider = 80 * scale;
    const QSize size = pictureSize(Picture::StartButton).toSize() * scale;
    const QImage image = paintedAt(Picture::StartButton, QRect(QPoint(0, 0), size), size);

    // Only the lettering is dark well inside the border.
    const QRect captionBand(3 * scale, 3 * scale, size.width() - 6 * scale, size.height() - 6 * scale);
    const QRect leftCaption = boundsOf(image, isDarkInk, captionBand & QRect(0, 0, divider, size.height()));
    const QRect rightCaption = boundsOf(image, isDarkInk,
                                       captionBand & QRect(divider, 0, size.width(), size.height()));
    ASSERT_FALSE(leftCaption.isNull());
    ASSERT_FALSE(rightCaption.isNull());
    EXPECT_LT(leftCaption.right(), divider - scale);
    EXPECT_GT(rightCaption.left(), divider + scale);
    EXPECT_GT(leftCaption.width(), divider / 3);
    EXPECT_GT(rightCaption.width(), (size.width() - divider) / 3);
}

// The deal-in animation moves the pencil so that its lower-left corner writes
// the letters: the point has to be there.
TEST_F(PicturePainter, PencilPointsToTheLowerLeftCorner)
{
    constexpr int scale = 4;
    const QSize size = pictureSize(Picture::Pencil).toSize() * scale;
    const QImage image = paintedAt(Picture::Pencil, QRect(QPoint(0, 0), size), size);

    // The ink pixel farthest toward the lower left.
    QPoint point;
    int best = std::numeric_limits<int>::min();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128 && y - x > best) {
                best = y - x;
                point = {x, y};
            }
    EXPECT_LE(point.x(), 3 * scale);
    EXPECT_GE(point.y(), size.height() - 3 * scale);
    // It lies across the other diagonal, on a transparent ground.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(size.width() - 1, size.height() - 1)), 0);
}

TEST_F(PicturePainter, ALostLifeIsCrossedAndAHeldOneIsNot)
{
    constexpr int scale = 4;
    const QSize size = pictureSize(Picture::LifeHeld).toSize() * scale;
    ASSERT_EQ(size, pictureSize(Picture::LifeLost).toSize() * scale);
    const QRect whole(QPoint(0, 0), size);
    const QImage held = paintedAt(Picture::LifeHeld, whole, size);
    const QImage lost = paintedAt(Picture::LifeLost, whole, size);

    const QPoint centre = whole.center();
    EXPECT_FALSE(isDarkInk(held.pixel(centre)));
    const QColor cross = QColor::fromRgba(lost.pixel(centre));
    EXPECT_GT(cross.alpha(), 200);
    EXPECT_GT(cross.red(), cross.green() + 60) << "the cross is red";

    // Both are the same ring, so a row of lives stays aligned as lives are lost.
    const QRect ringBand(0, 0, size.width(), 3 * scale);
    EXPECT_EQ(boundsOf(held, isDarkInk, ringBand), boundsOf(lost, isDarkInk, ringBand));
}

// A high-density painter must get the pictures drawn at its own resolution,
// exactly as a painter scaled by the same factor would.
TEST_F(PicturePainter, DrawsAtTheDeviceResolution)
{
    constexpr int ratio = 2;
    for (const Picture picture : {Picture::CheckMark, Picture::YesButton, Picture::LifeLost}) {
        SCOPED_TRACE(nameOf(picture));
        const QSize natural = pictureSize(picture).toSize();

        QImage highDensity = blankImage(natural.width() * ratio, natural.height() * ratio);
        highDensity.setDevicePixelRatio(ratio);
        {
            QPainter painter(&highDensity);
            paintPicture(painter, QRectF(QPointF(0, 0), natural), picture);
        }
        const QImage scaled =
            paintedAt(picture, QRect(QPoint(0, 0), natural * ratio), natural * ratio);

        EXPECT_LT(meanDifference(highDensity, scaled), 0.5);
    }
}

TEST_F(PicturePainter, HandPointerTouchesWithItsFingertip)
{
    const QCursor cursor = handPointer();
    EXPECT_EQ(cursor.hotSpot(), QPoint(5, 0));

    const QPixmap pixmap = cursor.pixmap();
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(32, 32));

    const QImage image = pixmap.toImage();
    const qreal ratio = pixmap.devicePixelRatio();
    const auto at = [&](qreal x, qreal y) {
        return image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    };
    // Just below the hot spot is the fingertip; beside it, at the top, is nothing.
    EXPECT_GT(qAlpha(at(5, 1.5)), 200);
    EXPECT_EQ(qAlpha(at(5, 12)), 255);
    EXPECT_EQ(qAlpha(at(14, 1)), 0);
    EXPECT_EQ(qAlpha(at(30, 1)), 0);
}

TEST_F(PicturePainter, ApplicationIconDrawsAtDesktopSizes)
{
    const QIcon icon = applicationIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int side : {16, 48, 256}) {
        SCOPED_TRACE(side);
        const QImage image = icon.pixmap(side, side).toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), side / 2);
        EXPECT_GT(inkBounds(image).width(), image.width() / 2);
    }
}

} // namespace
} // namespace quorindale
