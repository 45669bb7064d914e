#pragma once

#include <string>

namespace eng {

// HttpResponse: what a finished request hands its completion callback. succeeded means a reply
// arrived (any status, 404 included); statusCode is 0 when none did. Owned by the client for the
// duration of the callback only.
struct HttpResponse {
    bool succeeded = false;
    long statusCode = 0;
    std::string body;
    std::string error;
    std::string url;
    std::string tag;
};

} // namespace eng
