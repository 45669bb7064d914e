#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/net/HttpResponse.h"

namespace eng {

// HttpRequest: a description of one request, copied into HttpClient::send. Plain data; the
// callback runs on the thread that calls HttpClient::poll.
struct HttpRequest {
    enum class Method { Get, Post };

    std::string url;
    Method method = Method::Get;
    std::string body;
    // Whole header lines, "Name: value".
    std::vector<std::string> headers;
    double connectTimeoutSeconds = 30.0;
    // The longest stretch with no bytes moving once connected.
    double readTimeoutSeconds = 60.0;
    // The longest the whole request may take, so a server that trickles cannot hold it open
    // for good; 0 for no limit.
    double totalTimeoutSeconds = 120.0;
    // A larger body fails the request; no more than this is ever buffered.
    std::size_t maxResponseBytes = 8 * 1024 * 1024;
    std::string tag;
    std::function<void(const HttpResponse&)> onComplete;
};

} // namespace eng
