/*
 * Reads SPT bytes into a CellPicture and writes one back through the shared sprite reader and
 * writer, wording each refusal for the user. While cells_from_spt streams bytes in, LineEnds
 * watches them and the callbacks record in Progress how far the read came. A machine::Failure from
 * the reader is turned by refusal into a message based on that progress. The header callback has
 * to come before the first cell, since it gives the picture its size.
 */
#include "tools/sptconv/spt_cells.h"

#include <optional>

#include "machine/failure.h"
#include "machine/numbers.h"
#include "sprite/byte_records.h"
#include "sprite/extent.h"
#include "sprite/field.h"
#include "sprite/spt_file.h"
#include "tools/sptconv/conversion_error.h"

namespace sptconv {

namespace {

const char* const nothing_to_save = "the picture has no non-empty pixel: nothing to save";

std::string cell_count(int count) { return std::to_string(count) + (count == 1 ? " cell line" : " cell lines"); }

// The header holds last indexes, not counts, so 0 is a valid value and means one column or one
// row.
bool fits_field(const sprite::SptHeader& header) {
    return header.last_column >= 0 && header.last_column < sprite::field_columns && header.last_row >= 0 &&
           header.last_row < sprite::field_rows;
}

// The size as the header gives it, not as it was rounded or bounded.
std::string header_size(const sprite::SptHeader& header) {
    return machine::number_in_file(header.last_column_read + 1) + " x " +
           machine::number_in_file(header.last_row_read + 1) + " cells";
}

// Watches the bytes as they stream in: a file whose lines end in LF alone
// reads as one long line, which a refusal explains.
class LineEnds {
public:
    void note(const char* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            // The flags stay set from one read to the next, so a CR LF pair split between two
            // reads is still seen whole.
            carriage_return_ = carriage_return_ || bytes[i] == '\r';
            line_feed_ = line_feed_ || bytes[i] == '\n';
        }
    }
    std::string hint() const {
        // A single CR anywhere withholds the hint, as does a file without any line feed.
        return line_feed_ && !carriage_return_ ? " (SPT lines end with CR LF; this file's lines end with LF alone)"
                                               : "";
    }

private:
    bool carriage_return_ = false;
    bool line_feed_ = false;
};

// Where a read stopped: before the header was complete, or at a cell line.
struct Progress {
    bool header_read = false;
    int cells_read = 0;
    CellPicture picture;
};

std::string refusal(machine::Condition condition, const Progress& progress) {
    // Past this check the picture has its size and check_header has accepted the rows, so height
    // is at least 1 and the divisions below cannot be by zero.
    if (!progress.header_read) {
        if (condition == machine::Condition::read_past_end) {
            return "the file ends before its size line is complete";
        }
        return std::string("cannot read the size line: ") + machine::condition_name(condition);
    }
    const int height = progress.picture.height;
    const int number = progress.cells_read + 1;
    const std::string where = "cell line " + std::to_string(number) + " (column " +
                              std::to_string(progress.cells_read / height) + ", row " +
                              std::to_string(progress.cells_read % height) + ")";
    switch (condition) {
        case machine::Condition::read_past_end:
            return "the file ends after " + cell_count(progress.cells_read) + " of " +
                   std::to_string(progress.picture.width * height);
        case machine::Condition::invalid_call: return where + " holds no cell character \" \" to \"/\"";
        default: return "cannot read " + where + ": " + machine::condition_name(condition);
    }
}

void check_header(const sprite::SptHeader& header) {
    if (fits_field(header)) return;
    throw ConversionError("the size line gives " + header_size(header) + "; a sprite has 1 to " +
                          std::to_string(sprite::field_columns) + " x 1 to " + std::to_string(sprite::field_rows));
}

}  // namespace

CellPicture cells_from_spt(const machine::RecordReader::ReadBytes& read_bytes) {
    LineEnds line_ends;
    sprite::ByteRecordSource source([&](char* buffer, std::size_t size, std::size_t& got) {
        const int error = read_bytes(buffer, size, got);
        // Noted before the reader parses them, so at a refusal the hint reflects the bytes
        // delivered so far.
        line_ends.note(buffer, got);
        return error;
    });
    Progress progress;
    try {
        sprite::read_spt(
            source,
            [&](const sprite::SptHeader& header) {
                // Checked before the picture is made, so the field bounds its memory whatever
                // numbers the size line gives.
                check_header(header);
                progress.picture = CellPicture(header.last_column + 1, header.last_row + 1);
                progress.header_read = true;
            },
            [&](int column, int row, int colour) {
                progress.picture.at(column, row) = static_cast<std::uint8_t>(colour);
                ++progress.cells_read;
            });
    } catch (const machine::Failure& failure) {
        throw ConversionError(refusal(failure.condition, progress) + line_ends.hint());
    }
    // A member of a local is not moved from implicitly; without std::move the picture would be
    // copied.
    return std::move(progress.picture);
}

CellPicture cells_from_spt(std::string_view bytes) {
    // The captured view is the read position, hence mutable. For 10 bytes read 4 at a time, got is
    // 4, 4, 2 and then 0, which marks the end.
    return cells_from_spt([bytes](char* buffer, std::size_t size, std::size_t& got) mutable {
        got = bytes.copy(buffer, size);
        bytes.remove_prefix(got);
        return 0;
    });
}

std::string spt_of_cells(const CellPicture& picture) {
    // find_extent and write_spt share this accessor, so the extent's columns and rows are the
    // picture's own.
    const auto cell = [&picture](int column, int row) { return picture.at(column, row); };
    const std::optional<sprite::Extent> extent = sprite::find_extent(picture.width, picture.height, cell);
    if (!extent) throw ConversionError(nothing_to_save);
    sprite::ByteRecordSink sink;
    sprite::write_spt(sink, *extent, cell);
    return sink.bytes();
}

}  // namespace sptconv
