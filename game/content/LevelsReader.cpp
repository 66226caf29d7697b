/*
 * Fetches the catalogue with a single GET, limited in time and size, from a URL put together once
 * at construction, and converts the body to UTF-8 before handing it to the caller.
 */
#include "game/content/LevelsReader.h"

#include "engine/io/TextDecoder.h"
#include "engine/net/HttpClient.h"
#include "game/core/ProjectConsts.h"

LevelsReader::LevelsReader()
    : AppsLevelsRequestURL(ProjectConsts::BackendServerURL + ProjectConsts::AppsLevelsURI) {}

Task<std::string> LevelsReader::Read() {
    co_return co_await DoHttpGetRequest();
}

Task<std::string> LevelsReader::DoHttpGetRequest() {
    TransferBounds bounds{std::chrono::seconds(CATALOGUE_TRANSFER_SECONDS)};
    bounds.max_bytes = MAX_CATALOGUE_BYTES;
    std::string body = co_await HttpClient::Shared().GetText(AppsLevelsRequestURL, bounds);
    co_return TextDecoder::DecodeToUtf8(body);
}
