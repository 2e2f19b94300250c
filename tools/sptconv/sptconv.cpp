/*
 * Runs one conversion from parsed arguments to an exit code. run_sptconv answers usage errors,
 * help and version itself, then hands the options to spt_to_png or png_to_spt. Both make their
 * result in memory before writing it, and their failures come back as exceptions that become one
 * message on err.
 */
#include "tools/sptconv/sptconv.h"

#include "project_version.h"
#include "tools/sptconv/cells_from_image.h"
#include "tools/sptconv/command_line.h"
#include "tools/sptconv/conversion_error.h"
#include "tools/sptconv/host_file.h"
#include "tools/sptconv/png_decode.h"
#include "tools/sptconv/png_encode.h"
#include "tools/sptconv/sprite_files.h"

namespace sptconv {
namespace {

// The input is read and checked whole before anything is written, so a
// refused input leaves the output untouched.
void spt_to_png(const Options& options) {
    const CellPicture picture = concerning(options.input, [&] { return read_sprite_file(options.input); });
    // The PNG is encoded as an argument, so an encoding failure comes before write_output_file is
    // entered, and it is reported against the output.
    concerning(options.output, [&] { write_output_file(options.output, encode_png(picture, options.scale)); });
}

CellPicture read_picture(const Options& options) {
    const std::vector<std::uint8_t> bytes = read_host_file(options.input);
    // Filled by position, so the order must follow ImageOptions. The decoder and cells_from_image
    // need the same options, because the decoder reads only the rows those options make use of.
    const ImageOptions image_options{options.nearest, options.crop, options.scale};
    return cells_from_image(decode_png_to_fit(bytes.data(), bytes.size(), image_options), image_options);
}

// An empty picture is the input's fault: its SPT bytes are made before the
// output is touched.
void png_to_spt(const Options& options) {
    const std::string bytes = concerning(options.input, [&] { return spt_of_cells(read_picture(options)); });
    // write_spt_bytes checks that the file name fits code page 437 before it writes, so such a
    // refusal names the output.
    concerning(options.output, [&] { write_spt_bytes(options.output, bytes); });
}

}  // namespace

int run_sptconv(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = parse_command_line(arguments);
    } catch (const UsageError& error) {
        err << "sptconv: " << error.what() << "\n"
            << "see 'sptconv --help'\n";
        return exit_usage;
    }
    // Tested before the version, so help wins when both are set; neither touches a file.
    if (options.help) {
        out << usage_text;
        return exit_done;
    }
    if (options.version) {
        out << "sptconv " << project::version << '\n';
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
        // Refusals and lack of memory share this code, while a command line that cannot be parsed
        // gives exit_usage.
        return exit_refused;
    } catch (const std::bad_alloc&) {
        err << "sptconv: out of memory\n";
        return exit_refused;
    }
    return exit_done;
}

}  // namespace sptconv
