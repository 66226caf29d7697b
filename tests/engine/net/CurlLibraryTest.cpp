// libcurl loaded at run time: the library the network thread loads speaks https (with its TLS
// stack) and decodes gzip, as the linked one did.
#include "engine/net/CurlLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CurlLibraryTest, TheLoadedLibrarySpeaksHttpsAndDecodesGzip) {
    std::string error;
    const CurlLibrary *curl = CurlLibrary::Load(error);
    ASSERT_NE(curl, nullptr) << error;
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(CurlLibrary::Load(error), curl) << "loaded once";
    const curl_version_info_data *info = curl->version_info(CURLVERSION_NOW);
    ASSERT_NE(info, nullptr);
    bool https = false;
    for (const char *const *protocol = info->protocols; protocol && *protocol; ++protocol) {
        https = https || std::string(*protocol) == "https";
    }
    EXPECT_TRUE(https);
    EXPECT_NE(info->features & CURL_VERSION_SSL, 0);
    EXPECT_NE(info->features & CURL_VERSION_LIBZ, 0);
}

} // namespace
