// FileUtils: file-name rules for level pictures. A picture's local file is its fixed name
// ("upper_image") followed by GetExtension of its URL, so a URL's query never reaches the disk.
// Thread: pure functions, any thread.
#pragma once

#include <string>
#include <string_view>

class FileUtils {
public:
    // The local-file extension of a URL: from the last "." after the last "/" to the end, dot
    // included, cut before the first "?" ("b.jpg?v=3" gives ".jpg"); empty without such a dot.
    static std::string GetExtension(std::string_view path);
    // The extension of path read as a file path: from the last "." after the last "/", dot
    // included, nothing cut ("b.jpg?v=3" gives ".jpg?v=3"); empty without such a dot.
    static std::string GetPathExtension(std::string_view path);
};
