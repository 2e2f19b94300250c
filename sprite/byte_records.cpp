/*
 * Feeds a RecordReader from bytes held in memory: the lambda keeps its own view, which shrinks
 * with each chunk until an empty one marks the end.
 */
#include "sprite/byte_records.h"

#include <algorithm>
#include <cstring>

namespace sprite {

ByteRecordSource::ByteRecordSource(std::string_view bytes)
    : reader_([bytes](char* buffer, std::size_t size, std::size_t& got) mutable {
          got = std::min(size, bytes.size());
          if (got > 0) std::memcpy(buffer, bytes.data(), got);
          bytes.remove_prefix(got);
          return 0;
      }) {}

}  // namespace sprite
