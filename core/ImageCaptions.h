#pragma once
#include <map>
#include <string>
#include <vector>
#include "engine/nodes/ImageCaption.h"

// ImageCaptions: the words of the button and title art, painted in the current language into each
// image as it is decoded. "res/data/captions.json" names, per image, the text key (and a number
// for a "%d" in it) or a number alone (an amount), the box and the look, and optionally a group:
// the buttons of one group, which show side by side, are painted at one size, the largest at
// which every one of them fits. Texts come from StringUtil, numbers from localNum, at paint time.
// Singleton; reset() forgets the file and removes the painter (tests).
class ImageCaptions {
public:
    struct Entry {
        std::string key; // empty: the caption is the number alone
        int number = 0;  // fills a "%d" in the text, grouped the way the language writes it
        std::string group;
        eng::ImageCaption caption;
    };

    static constexpr const char* kDefaultFile = "res/data/captions.json";

    static ImageCaptions* getInstance();
    static void reset();

    // Replaces the captions with those of the JSON text; false when it is no object or holds a
    // damaged caption (which is skipped).
    bool loadText(const std::string& json);

    // Reads the caption file once, installs the painter and drops the cached textures of
    // captioned images, so they are painted again with the texts now loaded.
    void apply();
    // Images and their captions, by their path under the run-time tree.
    const std::map<std::string, std::vector<Entry>>& getEntries() const { return _entries; }
    // The caption with its text in the current language.
    static eng::ImageCaption captionFor(const Entry& entry);
    // The same at its group's size, as it is painted.
    eng::ImageCaption paintedCaption(const Entry& entry) const;
    // Paints the image's captions; false when one of them does not fit its box.
    bool paint(const std::string& path, std::vector<uint8_t>& rgba, int width, int height) const;

private:
    std::map<std::string, std::vector<Entry>> _entries;
    bool _loaded = false;
};
