// What a renderer is told to draw: an image keeps its picture's aspect only when asked, and the
// rough text width that layouts use grows with the characters, not the bytes.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string>

namespace {

// Checks the rectangles an image hands on for drawing and the widths, heights and line breaks that
// text estimates, all without rendering anything. TextureOfSize makes blank textures in memory, so
// a picture of any proportions is at hand without an asset. The image tests place such pictures on
// the fixture's canvas and read back rectangles, while the text tests need no engine at all.
std::shared_ptr<Texture> TextureOfSize(int width, int height) {
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->rgba.assign(static_cast<size_t>(width * height * 4), 255);
    return texture;
}

class GraphicTest : public EngineTest {
protected:
    // Initialised after the EngineTest base, so engine already exists here.
    SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
};

TEST_F(GraphicTest, PreserveAspectFitsThePictureInsideItsRectangle) {
    struct Case {
        std::string what;
        int picture_width;
        int picture_height;
        bool preserve;
        Rect expected; // relative to the 400 x 400 box's bottom-left corner
    };
    // Keeping the aspect takes the smaller of the two scales and centres the result. For 200 x 100
    // that is min(400/200, 400/100) = 2, giving 400 x 200 with 100 units free below and above.
    const Case cases[] = {
        {"wide picture, stretched", 200, 100, false, {0, 0, 400, 400}},
        {"wide picture, kept", 200, 100, true, {0, 100, 400, 200}},
        {"tall picture, kept", 100, 400, true, {150, 0, 100, 400}},
        {"square picture, kept", 50, 50, true, {0, 0, 400, 400}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Anchored at the canvas origin, so the world rectangle can be compared with the
        // box-relative one directly.
        Image *image =
            ui::MakeImage(canvas, "Image", ui::Anchored({0, 0}, {400, 400}),
                          Picture::FromTexture(TextureOfSize(c.picture_width, c.picture_height)));
        image->preserve_aspect = c.preserve;
        EXPECT_EQ(image->DrawWorldRect(), c.expected);
        engine.DestroyImmediate(image->Owner());
    }
}

TEST_F(GraphicTest, NativeSizeIsThePictureSizeInUnits) {
    Image *image =
        ui::MakeImage(canvas, "Image", ui::Fill(), Picture::TopMiddle(TextureOfSize(1080, 1000)));
    // The image starts stretched over a canvas that is already 1080 wide, so the height is the
    // check that proves the size changed.
    image->SetNativeSize();
    Rect r = image->GetRectTransform()->WorldRect();
    EXPECT_FLOAT_EQ(r.width, 1080);
    EXPECT_FLOAT_EQ(r.height, 1000);
}

TEST(TextEstimateTest, WidthFollowsCharactersAndTheWidestLine) {
    // One character serves as the unit, so the checks hold whatever width the estimate gives it.
    float one = Text::EstimateWidth("a", 40);
    EXPECT_GT(one, 0);
    EXPECT_FLOAT_EQ(Text::EstimateWidth("aaaa", 40), 4 * one);
    EXPECT_FLOAT_EQ(Text::EstimateWidth("aaaa", 80), 8 * one) << "scales with the font size";
    EXPECT_FLOAT_EQ(Text::EstimateWidth("aa\naaaa\na", 40), 4 * one) << "the widest line";
    // Two characters in four UTF-8 bytes: counting bytes would give 4 * one.
    EXPECT_FLOAT_EQ(Text::EstimateWidth("\xc3\xa4\xc3\xa4", 40), 2 * one)
        << "two-byte characters count once";
    EXPECT_EQ(Text::EstimateWidth("", 40), 0);
    EXPECT_GT(Text::EstimateWidth("WWW", 40), Text::EstimateWidth("iii", 40));
}

TEST(TextEstimateTest, WrappedLinesBreakAtSpacesAndKeepEveryWord) {
    Text text;
    text.font_size = 20;
    text.text = " Upper_Images urls 0 valid? True Upper_Images urls 1 valid? False\nsecond line";
    float width = Text::EstimateWidth("Upper_Images urls 0 valid?", 20) * 1.2f;
    std::vector<std::string> lines = text.WrappedLines(width);
    ASSERT_GE(lines.size(), 4u);
    std::string joined = lines[0];
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].front(), ' ') << "a wrapped line starts at its word";
        // A wrap drops exactly one space, so joining with one restores the text; the line break
        // becomes a space too.
        joined += " " + lines[i];
    }
    for (const std::string &line : lines) {
        EXPECT_LE(Text::EstimateWidth(line, 20), width) << line;
    }
    EXPECT_EQ(lines.back(), "second line") << "a line break in the text is kept";
    EXPECT_EQ(joined,
              " Upper_Images urls 0 valid? True Upper_Images urls 1 valid? False second line");
    // The unwrapped text has two lines, so half its estimated height is one line.
    EXPECT_FLOAT_EQ(text.EstimateWrappedHeight(width),
                    static_cast<float>(lines.size()) * text.EstimateSize().y / 2);

    text.text = "unbreakable_word_that_is_far_wider_than_the_label";
    EXPECT_EQ(text.WrappedLines(50), std::vector<std::string>{text.text}) << "stands alone";
}

} // namespace
