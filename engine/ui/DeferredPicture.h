// DeferredPicture: gives the Image on its object its picture the first time the object is
// shown, so a picture that may never be seen (a help page) costs no decoding at start-up.
// Thread: main thread only.
#pragma once

#include "engine/media/Picture.h"
#include "engine/scene/Component.h"

#include <functional>

class DeferredPicture : public Behaviour {
public:
    // Makes the picture; called once, on the first enable.
    std::function<Picture()> load;

    void OnEnable() override;
};
