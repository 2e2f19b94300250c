#include "tools/sptconv/sprite_files.h"

#include "console/failure.h"
#include "sprite/field.h"
#include "sprite/spt_file.h"
#include "tools/sptconv/console_session.h"
#include "tools/sptconv/conversion_error.h"
#include "tools/sptconv/extent.h"

namespace sptconv {

const char* const nothing_to_save = "the picture has no non-empty pixel: nothing to save";

namespace {

const std::string write_failure = "cannot write the file: ";

std::string describe(console::Condition condition) {
    return console::condition_name(condition);
}

std::string cell_count(int count) {
    return std::to_string(count) + (count == 1 ? " cell line" : " cell lines");
}

// The console's view of host_path; failures are reported after prefix.
ConsolePath reachable(const std::string& host_path, const std::string& prefix) {
    try {
        return console_path(host_path);
    } catch (const ConsoleFailure& failure) {
        throw ConversionError(prefix + describe(failure.condition));
    }
}

bool fits_field(const sprite::SptHeader& header) {
    return header.last_column >= 0 && header.last_column < sprite::field_columns &&
           header.last_row >= 0 && header.last_row < sprite::field_rows;
}

sprite::SptHeader read_header(console::Console& con) {
    sprite::SptHeader header;
    try {
        header = sprite::read_spt_header(con);
    } catch (const ConsoleFailure& failure) {
        if (failure.condition == console::Condition::read_past_end) {
            throw ConversionError("the file ends before its size line is complete");
        }
        throw ConversionError("cannot read the size line: " + describe(failure.condition));
    }
    if (!fits_field(header)) {
        throw ConversionError("the size line gives " + std::to_string(header.last_column + 1) +
                              " x " + std::to_string(header.last_row + 1) +
                              " cells; a sprite has 1 to " + std::to_string(sprite::field_columns) +
                              " x 1 to " + std::to_string(sprite::field_rows));
    }
    return header;
}

int read_cell(console::Console& con, int x, int y, int number, int total) {
    try {
        return sprite::read_spt_cell(con);
    } catch (const ConsoleFailure& failure) {
        const std::string where = "cell line " + std::to_string(number) + " (column " +
                                  std::to_string(x) + ", row " + std::to_string(y) + ")";
        switch (failure.condition) {
            case console::Condition::read_past_end:
                throw ConversionError("the file ends after " + cell_count(number - 1) + " of " +
                                      std::to_string(total));
            case console::Condition::invalid_call:
                throw ConversionError(where + " holds no cell character \" \" to \"/\"");
            default:
                throw ConversionError("cannot read " + where + ": " + describe(failure.condition));
        }
    }
}

}  // namespace

CellPicture read_sprite_file(const std::string& host_path) {
    const ConsolePath path = reachable(host_path, "");
    ConsoleSession session(path.directory);
    console::Console& con = session.console();
    try {
        con.open_file_for_reading(path.name);
    } catch (const ConsoleFailure& failure) {
        throw ConversionError(describe(failure.condition));
    }
    const sprite::SptHeader header = read_header(con);
    CellPicture picture(header.last_column + 1, header.last_row + 1);
    const int total = picture.width * picture.height;
    int number = 0;
    for (int x = 0; x < picture.width; ++x) {
        for (int y = 0; y < picture.height; ++y) {
            picture.at(x, y) = static_cast<std::uint8_t>(read_cell(con, x, y, ++number, total));
        }
    }
    try {
        con.close_file();
    } catch (const ConsoleFailure&) {
        // Every cell is in; a file read to the end has nothing left to lose.
    }
    return picture;
}

void write_sprite_file(const std::string& host_path, const CellPicture& picture) {
    const auto extent = find_extent(picture);
    if (!extent) throw ConversionError(nothing_to_save);
    const ConsolePath path = reachable(host_path, write_failure);
    ConsoleSession session(path.directory);
    console::Console& con = session.console();
    try {
        con.open_file_for_writing(path.name);
        sprite::write_spt_header(con, extent->last_column(), extent->last_row());
        for (int x = extent->left; x <= extent->right; ++x) {
            for (int y = extent->top; y <= extent->bottom; ++y) {
                sprite::write_spt_cell(con, picture.at(x, y));
            }
        }
        con.close_file();
    } catch (const ConsoleFailure& failure) {
        con.discard_file();
        throw ConversionError(write_failure + describe(failure.condition));
    }
}

}  // namespace sptconv
