#pragma once
// One entry of a zip archive rewritten: its content inflated, passed through a
// filter and deflated anew (on several threads), piece by piece, so that
// memory stays flat; every other entry stays byte for byte.
#include <cstddef>
#include <string>

namespace tabulon {

// Turns the content of an entry, given piece by piece, into its new content.
class TZipEntryFilter {
public:
    virtual ~TZipEntryFilter() = default;
    // Takes the next Size bytes of the content; appends to Out what is ready of the new content.
    virtual void Put(const char* Data, std::size_t Size, std::string& Out) = 0;
    // The content has ended: appends the rest of the new content to Out.
    virtual void Finish(std::string& Out) = 0;
};

// Writes Target, a copy of the zip archive Source in which the entry Name holds
// its content passed through Filter. The other entries, the central directory's
// records (their offsets moved) and the archive's comment are copied byte for
// byte. Source must be an archive on one disk without zip64 records, as
// libxlsxwriter writes unless asked for zip64, with Name deflated; the new
// entry must stay below the 4 GiB such an archive holds. Raises Exception
// with the reason when it is not, or when Name's content is damaged; the
// streams' errors when a file cannot be read or written.
void RewriteZipEntry(const std::string& Source, const std::string& Target, const std::string& Name,
                     TZipEntryFilter& Filter);

}  // namespace tabulon
