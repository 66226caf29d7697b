// LevelCoord: one point of a level's difference outline, in picture pixels relative to the
// picture's pivot (the middle of its top edge), x right, y up.
#pragma once

struct LevelCoord {
    double X = 0;
    double Y = 0;
};
