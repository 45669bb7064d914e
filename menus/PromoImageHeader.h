#pragma once
#include <optional>
#include <string_view>

// PromoImageHeader: the pixel size a PNG or WebP file declares, read from its first bytes, so an
// image can be refused before anything is decoded. Stateless; allocates nothing.
struct PromoImageSize {
    long width = 0;
    long height = 0;
};

// Nothing for bytes that are neither a PNG nor a WebP with a readable header.
std::optional<PromoImageSize> readPromoImageSize(std::string_view bytes);
