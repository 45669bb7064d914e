/*
 * Packs each send form into one HostRequest and passes it through forward to the installed host,
 * so the host has a single method to implement for all of them. Texts travel the other way through
 * getText, which repairs their encoding. Both check for a host at the time of the call, so nothing
 * is queued for one installed later.
 */
#include "core/bridge/AndroidManager.h"
#include "core/bridge/HostInterface.h"
#include "core/bridge/Utf8.h"

namespace {

// The request owns its bytes, so it does not depend on the caller's buffer. Null or a length of
// zero or less gives an empty vector.
std::vector<std::uint8_t> copyBytes(const std::uint8_t* bytes, int length)
{
    if (bytes == nullptr || length <= 0) return {};
    return {bytes, bytes + length};
}

HostRequest makeRequest(int code, HostRequest::Form form, std::array<int, 2> ints = {},
                        std::array<std::string, 3> texts = {}, std::vector<std::uint8_t> bytes = {})
{
    HostRequest r;
    r.code = code;
    r.form = form;
    r.ints = ints;
    r.texts = std::move(texts);
    r.bytes = std::move(bytes);
    return r;
}

} // namespace

AndroidManager* AndroidManager::getInstance()
{
    static AndroidManager instance;
    return &instance;
}

void AndroidManager::forward(const HostRequest& request)
{
    if (_host == nullptr) return;
    _host->send(request);
}

std::string AndroidManager::getText(HostText which)
{
    if (_host == nullptr) return {};
    return toValidUtf8(_host->getText(which));
}

using Form = HostRequest::Form;

void AndroidManager::send(int code) { forward(makeRequest(code, Form::None)); }

// A form that carries one number leaves the second slot at 0; form tells the host which slots
// count.
void AndroidManager::send(int code, int value) { forward(makeRequest(code, Form::Int, {value, 0})); }

void AndroidManager::send(int code, const std::string& text)
{
    forward(makeRequest(code, Form::Text, {}, {text}));
}

void AndroidManager::send(int code, const std::string& text, int value)
{
    forward(makeRequest(code, Form::TextInt, {value, 0}, {text}));
}

void AndroidManager::send(int code, const std::string& text, int a, int b)
{
    forward(makeRequest(code, Form::TextIntInt, {a, b}, {text}));
}

void AndroidManager::send(int code, const std::string& a, const std::string& b, const std::string& c)
{
    forward(makeRequest(code, Form::ThreeTexts, {}, {a, b, c}));
}

void AndroidManager::send(int code, const std::uint8_t* bytes, int length)
{
    forward(makeRequest(code, Form::Bytes, {}, {}, copyBytes(bytes, length)));
}

void AndroidManager::send(int code, int value, const std::uint8_t* bytes, int length)
{
    forward(makeRequest(code, Form::IntBytes, {value, 0}, {}, copyBytes(bytes, length)));
}
