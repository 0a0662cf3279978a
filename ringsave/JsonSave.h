#pragma once
// Writes and reads the ring progress file, "cell.json" in the data folder. Writes replace the
// file atomically, so a crash leaves the old record or the new one, never half of one.

#include "ringsave/RingRecords.h"

#include <optional>
#include <string>

namespace ZarvoGame {

class JsonSave {
public:
    static constexpr const char* FileName = "cell.json";

    /// The record as the file holds it: compact JSON, keys in field order.
    static std::string ToJson(const ListClass& cell);
    /// The record in `text`; missing keys take their defaults. Nothing when `text` is not a record.
    static std::optional<ListClass> FromJson(const std::string& text);

    /// Replaces the file with `cell` on the writer thread (FileStore::WriteAllTextInBackground):
    /// false (and a log line) when the file may not be written; a write that fails on the disk
    /// is logged and counted once it is known.
    static bool Save(const ListClass& cell);
    /// The record in the file; nothing when there is no file or it does not hold a record
    /// (one warning; such a file is set aside as `cell.json.corrupt-YYYYMMDD-HHMMSS`).
    static std::optional<ListClass> Read();

private:
    /// FromJson, and in `refusal` the bound the text passes when it is too large or too deep.
    static std::optional<ListClass> Parse(const std::string& text, std::string& refusal);
};

}  // namespace ZarvoGame
