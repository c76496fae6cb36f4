// The program on a screen scaled to 200 %: the layout keeps its size in logical pixels, and the logo
// and the window icons come from the double-size drawings instead of enlarged small images.
#include "session.h"

#include "built_in_picture.h"
#include "picture_box.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace qevx::test {
namespace {

// Read when main() makes the application, after every static initialiser has run.
const bool scaledTo200Percent = qputenv("QT_SCALE_FACTOR", "2");

class DoubleScale : public Session {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scaledTo200Percent);
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    }
};

QImage rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST_F(DoubleScale, TheLogoIsTheDoubleSizeDrawingInABoxOfTheSameSize)
{
    start();
    PictureBox& box = control<PictureBox>("MainWindow", "logo");
    EXPECT_EQ(box.geometry(), QRect(304, 8, 204, 104));

    const QImage shown = box.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(408, 208)) << "not drawn at the screen's pixels";
    EXPECT_TRUE(rgb(shown.copy(4, 4, 400, 200)) == rgb(QImage(QStringLiteral(":/logo@2x.png"))));
    // The border stays in place around it.
    EXPECT_EQ(shown.pixel(1, 1), shown.pixel(1, 100));
}

TEST_F(DoubleScale, TitleBarsGetTheIconDrawnAtTwiceTheSize)
{
    const struct {
        const char* window;
        const char* icon;
    } windowIcons[] = {{"MainWindow", "program"},   {"SummaryPage", "program"}, {"PathPage", "program"},
                       {"FinishPage", "program"}, {"HelpWindow", "help"},       {"TroubleshootingWindow", "help"}};
    for (const auto& row : windowIcons) {
        SCOPED_TRACE(row.window);
        const QIcon icon = touch(row.window).windowIcon();
        const QString name = QStringLiteral(":/") + row.icon;
        // A 16-pixel title bar icon takes the file's 32-pixel image, a 32-pixel one the 64-pixel drawing.
        const QPixmap small = icon.pixmap(16);
        EXPECT_EQ(small.size(), QSize(32, 32));
        EXPECT_TRUE(small.toImage() == QPixmap::fromImage(builtInPicture(name + "-32.rgba")).toImage());
        const QPixmap large = icon.pixmap(32);
        EXPECT_EQ(large.size(), QSize(64, 64));
        EXPECT_TRUE(large.toImage() == QPixmap::fromImage(builtInPicture(name + "-64.rgba")).toImage());
    }
}

} // namespace
} // namespace qevx::test
