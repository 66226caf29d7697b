// LazyImage: gives the Image of its object a picture decoded from a file only while the image is
// drawn, for lists of thousands of pictures (the level grid's previews). The renderer calls
// Drawn() whenever it draws the image; the first call starts the decode on the worker pool (PNG
// or JPEG, refused past max_side from its header, scaled down to fit fit_px) and the picture
// shows from a later frame. At most MAX_LOADED lazy pictures are held at once: past that, the one
// drawn longest ago is released (its image shows its placeholder again) and is decoded again
// when next drawn. A file that does not decode leaves the placeholder and is not tried again.
// Each picture is held once: the renderer frees its pixels after making its own copy, and a
// renderer that never had that copy (another screen) gets the picture decoded again.
// Thread: main thread; decodes run on the worker pool and land on the main thread.
#pragma once

#include "engine/net/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

#include <list>
#include <string>

class LazyImage : public Behaviour {
public:
    // About 40 MB of 216 x 200 previews, several screens of a phone's grid.
    static inline int MAX_LOADED = 256; // tests lower it

    std::string path;      // the picture file
    int max_side = 1024;   // larger pictures are refused from their header
    Vec2 fit_px{256, 256}; // the picture is decoded scaled down to fit this size

    // The image is being drawn this frame by a renderer that can (or cannot) draw its picture:
    // starts its decode, marks it as recently drawn, or decodes it again for that renderer.
    void Drawn(bool can_draw_picture);
    bool IsLoaded() const { return state_ == State::Loaded; }
    bool HasFailed() const { return state_ == State::Failed; }
    // Releases the picture (the image shows its placeholder) so the next Drawn decodes it again.
    void Release();

    void OnDestroy() override;

    // The number of lazy pictures held now, over every lazy image.
    static int LoadedCount();

private:
    enum class State { Idle, Loading, Loaded, Failed };

    Task<void> Load();
    void Touch();

    State state_ = State::Idle;
    std::list<Ref<LazyImage>>::iterator place_; // this image's entry while Loaded
};
