/*
 * Writes requests, answers and free lines to a text file, one line each. Requests and answers
 * share formatLine(), and answers get the prefix "answer". The stream's open state is the only
 * switch: while it is closed, the write methods return at once.
 */
#include "host/desktop/HostLog.h"
#include "core/bridge/Message.h"
#include "host/desktop/QuotedText.h"

namespace {

using Form = HostRequest::Form;

// The count comes from the request's form and must not exceed the number of ints it holds.
void appendInts(std::string& line, const HostRequest& r, int count)
{
    for (int i = 0; i < count; ++i) line += ' ' + std::to_string(r.ints[static_cast<std::size_t>(i)]);
}

void appendTexts(std::string& line, const HostRequest& r, int count)
{
    for (int i = 0; i < count; ++i) line += ' ' + quoteText(r.texts[static_cast<std::size_t>(i)]);
}

void appendBytes(std::string& line, const HostRequest& r)
{
    line += " bytes";
    // std::to_string turns each byte into a number, where streaming it would print a character: 7
    // and 255 give " bytes 7 255".
    for (std::uint8_t b : r.bytes) line += ' ' + std::to_string(b);
}

} // namespace

HostLog::HostLog(const std::string& path)
{
    // An empty path leaves the stream closed, which turns logging off. A failed open has the same
    // effect, without an error.
    if (path.empty()) return;
    // Truncating means that the file holds the current run only.
    _out.open(path, std::ios::out | std::ios::trunc);
}

void HostLog::write(const HostRequest& request)
{
    if (!_out.is_open()) return;
    // Flushed per line: the log is read while the program runs and after a crash.
    _out << formatLine(request) << std::endl;
}

void HostLog::writeAnswer(const HostRequest& answer)
{
    if (!_out.is_open()) return;
    _out << "answer " << formatLine(answer) << std::endl;
}

void HostLog::writeLine(const std::string& line)
{
    if (!_out.is_open()) return;
    _out << line << std::endl;
}

std::string HostLog::formatLine(const HostRequest& r)
{
    std::string line = std::string(getMessageName(r.code)) + ' ' + std::to_string(r.code);
    // The form tells which fields carry data, so only those are printed. TextIntInt, for instance,
    // gives the name, the code, one quoted text and two numbers.
    switch (r.form) {
    case Form::None: break;
    case Form::Int: appendInts(line, r, 1); break;
    case Form::Text: appendTexts(line, r, 1); break;
    case Form::TextInt:
        appendTexts(line, r, 1);
        appendInts(line, r, 1);
        break;
    case Form::TextIntInt:
        appendTexts(line, r, 1);
        appendInts(line, r, 2);
        break;
    case Form::ThreeTexts: appendTexts(line, r, 3); break;
    case Form::Bytes: appendBytes(line, r); break;
    case Form::IntBytes:
        appendInts(line, r, 1);
        appendBytes(line, r);
        break;
    }
    return line;
}
