/*
 * Builds the JSON of a more-games document and registers the matching images on the loopback
 * server. A test calls build, turns the result into a string with text and serves that, then calls
 * serveImages on the same server; both methods derive their paths from the same app numbers, so
 * they must be changed together. Drawn images are kept in static storage and shared by later tests
 * in the process.
 */
#pragma once
#include <json/json.h>
#include <string>
#include <vector>
#include "menus/PromoArt.h"
#include "menus/PromoServer.h"

// A more-games document over the loopback server, and the images it names, served as PNG.
struct MoreTestDocument {
    int apps = 12;
    bool portrait = true;

    static std::string package(int i) { return "com.vantelo.app" + std::to_string(i); }

    Json::Value build(const PromoServer& server) const
    {
        Json::Value root;
        root["RATE"] = 10;
        // The addresses carry no extension, while serveImages registers the same paths with .png;
        // the tests pass "png" to NativeMoreSet along with the document address.
        root["BG_IMG_URL_COL"] = server.url("/more/bg_col");
        root["BG_IMG_URL_ROW"] = server.url("/more/bg_row");
        root["GOTIT_IMG_URL"] = server.url("/more/gotit");
        root["ICONBACK_IMG_URL"] = server.url("/more/frame");
        root["MORE_IMG_URL"] = server.url("/more/more");
        root["START_IMG_URL"] = server.url("/more/play");
        root["X_IMG_URL"] = server.url("/more/close");
        for (int i = 0; i < apps; ++i) {
            Json::Value app;
            // This key is the one the tests name in their first argument to NativeMoreSet. App 3
            // gets com.vantelo.app3, ios3 and /more/app3.
            app["AOS_PACKAGE"] = package(i);
            app["iOS_APPID"] = "ios" + std::to_string(i);
            app["IMG_URL"] = server.url("/more/app" + std::to_string(i));
            // The first append turns the null value into an array; with apps at 0 the PACKAGE key
            // is absent altogether.
            root["PACKAGE"].append(app);
        }
        return root;
    }

    // Serves the images of every decoration and app (icons sized for the orientation).
    void serveImages(PromoServer& server) const
    {
        // Static, because each background takes 921,600 shader calls plus encoding, and its
        // content does not depend on the document.
        static const std::string col = promo_art::background(720, 1280), row = promo_art::background(1280, 720);
        server.serve("/more/bg_col.png", col);
        server.serve("/more/bg_row.png", row);
        server.serve("/more/gotit.png", promo_art::gotIt());
        server.serve("/more/frame.png", promo_art::frame(200, 200));
        server.serve("/more/more.png", promo_art::button(220, 90, {52, 152, 219, 255}, 1));
        server.serve("/more/play.png", promo_art::button(300, 110, {46, 204, 113, 255}, 0));
        server.serve("/more/close.png", promo_art::closeButton());
        static std::vector<std::string> icons;
        // The current size is the index of the next icon, so entry n holds icon n. A later
        // document draws only what is lacking, and one with fewer apps uses the front of the list.
        while (static_cast<int>(icons.size()) < apps)
            icons.push_back(promo_art::icon(static_cast<int>(icons.size()), 150));
        for (int i = 0; i < apps; ++i)
            server.serve("/more/app" + std::to_string(i) + ".png", icons[static_cast<size_t>(i)]);
    }

    static std::string text(const Json::Value& root) { return Json::writeString(Json::StreamWriterBuilder(), root); }
};
