// contact_sheet OUT.png COLUMNS SCALE IN.png...: the inputs shrunk by SCALE (0.05 to 1), left to
// right and top to bottom, COLUMNS to a row, on a dark ground with a gap between them. An input
// that cannot be read leaves its place empty and is named on standard error.
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kGap = 8;

// Returns a new RGBA32 surface that the caller must free, or null when the file cannot be read.
// The conversion makes a copy, so the loaded surface is freed here.
SDL_Surface* load(const char* path)
{
    SDL_Surface* image = IMG_Load(path);
    if (!image) {
        std::fprintf(stderr, "cannot read %s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    return rgba;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png COLUMNS SCALE IN.png...\n");
        return 2;
    }
    const int columns = std::atoi(argv[2]);
    const double scale = std::atof(argv[3]);
    // atoi and atof return 0 for text that is not a number, so this range test refuses such text
    // as well.
    if (columns < 1 || scale < 0.05 || scale > 1) {
        std::fprintf(stderr, "COLUMNS must be 1 or more, SCALE from 0.05 to 1\n");
        return 2;
    }
    std::vector<SDL_Surface*> images;
    // One cell size serves the whole sheet: the largest scaled width and height. Starting from 1
    // keeps the cells from being empty when no input loads.
    int cellW = 1, cellH = 1;
    for (int i = 4; i < argc; ++i) {
        SDL_Surface* image = load(argv[i]);
        // Nulls are stored too, so that an input's index stays its place in the grid.
        images.push_back(image);
        if (!image) continue;
        cellW = std::max(cellW, static_cast<int>(image->w * scale));
        cellH = std::max(cellH, static_cast<int>(image->h * scale));
    }
    const int count = static_cast<int>(images.size());
    // Rounds up: 7 images in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    // One gap at the edge plus one after each cell: 3 columns of 100 pixels need 8 + 3 * 108 =
    // 332.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kGap + columns * (cellW + kGap),
                                                        kGap + rows * (cellH + kGap), 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return 1;
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 24, 24, 32, 255));
    int missing = 0;
    for (int i = 0; i < count; ++i) {
        SDL_Surface* image = images[static_cast<size_t>(i)];
        if (!image) {
            ++missing;
            continue;
        }
        // Without blending, the pixels are copied with their alpha instead of being mixed with the
        // ground.
        SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
        // Column is the remainder and row the quotient: with 3 columns, image 4 goes to column 1,
        // row 1, counted from 0.
        SDL_Rect to{kGap + (i % columns) * (cellW + kGap), kGap + (i / columns) * (cellH + kGap),
                    static_cast<int>(image->w * scale), static_cast<int>(image->h * scale)};
        SDL_BlitScaled(image, nullptr, sheet, &to);
        SDL_FreeSurface(image);
    }
    const bool saved = IMG_SavePNG(sheet, argv[1]) == 0;
    SDL_FreeSurface(sheet);
    if (!saved) std::fprintf(stderr, "cannot write %s: %s\n", argv[1], IMG_GetError());
    // The sheet is saved even with places left empty, but status 0 needs every input as well.
    return saved && missing == 0 ? 0 : 1;
}
