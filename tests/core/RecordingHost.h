#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/bridge/HostBridge.h"
#include "core/bridge/HostInterface.h"

// A host that keeps every request and answers the text getters from a table; installed for the
// life of the object.
class RecordingHost : public HostInterface {
public:
    RecordingHost() { HostBridge::getInstance()->setHost(this); }
    ~RecordingHost() override { HostBridge::getInstance()->setHost(nullptr); }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    void send(const HostRequest& request) override { requests.push_back(request); }
    std::string getText(HostText which) override
    {
        ++asked[which];
        return texts[which];
    }

    std::vector<HostRequest> withCode(int code) const
    {
        std::vector<HostRequest> out;
        for (const HostRequest& r : requests) {
            if (r.code == code) {
                out.push_back(r);
            }
        }
        return out;
    }

    std::vector<HostRequest> requests;
    std::map<HostText, std::string> texts;
    std::map<HostText, int> asked;
};
