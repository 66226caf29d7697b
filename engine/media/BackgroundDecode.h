// BackgroundDecode: a picture whose size is known at once from its header and whose pixels are
// read and decoded on the worker pool from now on; the renderer's first draw waits for them
// (Texture::fill_when_drawn). Pictures a screen needs soon then decode side by side while the
// screen builds, instead of one after another on the main thread.
// Only PNG is decoded this way: a JPEG may be turned upright by its EXIF data and so change size.
// Thread: ReadHeader and StartFile on the main thread; the read and the decode run on a worker.
#pragma once

#include "engine/media/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BackgroundDecode {

// What the first draw does with the decoded picture: `decoded` is null when the bytes did not
// decode to the header's size; `texture` is the picture being drawn, to fill.
using Finish = std::function<void(Texture &texture, std::shared_ptr<Texture> decoded)>;

// The first bytes of the file at `path`, as many as a PNG header takes; nothing when the file
// cannot be read. The rest of the file is then read on the worker (StartFile).
std::optional<std::vector<std::uint8_t>> ReadHeader(const std::string &path);
// Starts reading and decoding the PNG file at `path`, whose first bytes are `header` (from
// ReadHeader), on a worker, and returns the picture, named after the path, at the header's size;
// nullptr (and no job) when the header is no PNG's. A file that can no longer be read counts as
// one that does not decode.
std::shared_ptr<Texture> StartFile(const std::string &path,
                                   const std::vector<std::uint8_t> &header, Finish finish);

// The usual Finish: the decoded pixels, or `fallback` over the whole picture when there are none.
void FillFrom(Texture &texture, std::shared_ptr<Texture> decoded,
              const std::function<void(Texture &)> &fallback);

} // namespace BackgroundDecode
