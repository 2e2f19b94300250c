#include "tools/sptconv/sptconv.h"

#include "tools/sptconv/cells_from_image.h"
#include "tools/sptconv/command_line.h"
#include "tools/sptconv/conversion_error.h"
#include "tools/sptconv/extent.h"
#include "tools/sptconv/host_file.h"
#include "tools/sptconv/png_decode.h"
#include "tools/sptconv/png_encode.h"
#include "tools/sptconv/sprite_files.h"

namespace sptconv {
namespace {

// Reading happens before anything is written, so a refused input leaves
// the output untouched; the name in a message is the file at fault.
void spt_to_png(const Options& options) {
    CellPicture picture;
    try {
        picture = read_sprite_file(options.input);
    } catch (const ConversionError& error) {
        throw ConversionError(options.input + ": " + error.what());
    }
    try {
        replace_host_file(options.output, encode_png(picture, options.scale));
    } catch (const ConversionError& error) {
        throw ConversionError(options.output + ": " + error.what());
    }
}

void png_to_spt(const Options& options) {
    CellPicture picture;
    try {
        const std::vector<std::uint8_t> bytes = read_host_file(options.input);
        const ImageOptions image_options{options.nearest, options.crop, options.scale};
        picture = cells_from_image(decode_png(bytes.data(), bytes.size()), image_options);
        if (!find_extent(picture)) throw ConversionError(nothing_to_save);
    } catch (const ConversionError& error) {
        throw ConversionError(options.input + ": " + error.what());
    }
    try {
        write_sprite_file(options.output, picture);
    } catch (const ConversionError& error) {
        throw ConversionError(options.output + ": " + error.what());
    }
}

}  // namespace

int run_sptconv(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = parse_command_line(arguments);
    } catch (const UsageError& error) {
        err << "sptconv: " << error.what() << "\n" << usage_text;
        return exit_usage;
    }
    if (options.help) {
        out << usage_text;
        return exit_done;
    }
    try {
        if (options.direction == Direction::spt_to_png) {
            spt_to_png(options);
        } else {
            png_to_spt(options);
        }
    } catch (const ConversionError& error) {
        err << "sptconv: " << error.what() << "\n";
        return exit_refused;
    } catch (const std::bad_alloc&) {
        err << "sptconv: out of memory\n";
        return exit_refused;
    }
    return exit_done;
}

}  // namespace sptconv
