// A deferred picture is made when its image is first shown, once, and never while it stays hidden.
#include "engine/ui/DeferredPicture.h"
#include "engine/media/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/EngineTest.h"

#include <memory>

namespace {

// Hides a panel before its image gets a DeferredPicture, then counts how often the load function
// runs as the panel is shown, hidden and shown again.
class DeferredPictureTest : public EngineTest {};

TEST_F(DeferredPictureTest, ThePictureIsMadeOnceWhenTheImageIsFirstShown) {
    SceneObject *canvas = ui::MakeCanvas(engine, "Canvas");
    SceneObject *panel = ui::MakePanel(canvas, "Panel", ui::Fill());
    Image *image = ui::MakeImage(panel, "Page", ui::Fill());
    panel->SetActive(false);
    int loads = 0;
    auto texture = std::make_shared<Texture>();
    // The component is added while the panel is already hidden; on a visible image the load could
    // run before the count is checked.
    image->Owner()->AddComponent<DeferredPicture>()->load = [&] {
        ++loads;
        return Picture::FromTexture(texture);
    };
    RunFrames(3);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(image->picture.IsEmpty());

    panel->SetActive(true);
    // No frame runs after SetActive(true), so the picture must be made within that call and not on
    // a later update.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(image->picture.texture, texture);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(loads, 1);
}

} // namespace
