// SceneItem: one whole object of a level scene (a tree, a car, a fish), placed by its bounding
// box in picture pixels (origin top left, y down). Its painting never leaves that box (the
// painter clips to it), which is what lets a difference polygon be derived from boxes alone.
#pragma once

#include "tools/levelgen/Rgb.h"

#include <cstdint>

enum class ItemKind {
    // shared by several themes
    Tree,
    PineTree,
    Bush,
    Cloud,
    Bird,
    Bench,
    Flower,
    Balloon,
    // countryside
    House,
    Fence,
    Sheep,
    Haystack,
    Mailbox,
    Windmill,
    Sun,
    // city street
    Building,
    Car,
    Bus,
    StreetLamp,
    TrafficLight,
    Hydrant,
    TrashCan,
    Sign,
    Shop,
    // room interior
    WindowFrame,
    PictureFrame,
    Shelf,
    Lamp,
    Plant,
    Table,
    Mug,
    Clock,
    Chair,
    Cat,
    Vase,
    Rug,
    // underwater
    Fish,
    Seaweed,
    Rock,
    Coral,
    Shell,
    Starfish,
    Bubbles,
    Chest,
    Jellyfish,
    Crab,
    Anchor,
    Turtle,
};

struct SceneItem {
    ItemKind kind = ItemKind::Tree;
    double x = 0, y = 0, w = 0, h = 0; // bounding box
    Rgb main, accent;
    int variant = 0;               // which form of its swappable detail it shows
    bool mirrored = false;         // drawn flipped left to right inside its box
    bool visible = true;           // false: left out of this picture
    bool editable = true;          // false for backdrop pieces a difference must not touch
    bool floating = false;         // may move up and down too (clouds, fish, frames on a wall)
    std::uint32_t detail_seed = 0; // fixes small inner randomness (windows lit, book colours)
};

// What an edit may do to a kind of item.
struct ItemTraits {
    bool asymmetric; // mirroring shows
    int variants;    // number of detail forms; 1 means nothing to swap
};

ItemTraits TraitsOf(ItemKind kind);
