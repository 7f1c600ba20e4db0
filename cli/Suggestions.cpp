/*
 * Finds the known name closest to a mistyped one for "did you mean" hints. Names are lowered and
 * compared by an edit distance that counts a swap of neighbouring characters as one edit, and only
 * a candidate within the allowed distance is offered.
 */
#include "cli/Suggestions.h"

#include <algorithm>
#include <vector>

#include "platform/Classes.h"
#include "platform/StringUtils.h"

namespace tabulon::cli {

namespace {

// Edits (insertions, deletions, substitutions, swaps of neighbours) that turn A into B.
std::size_t EditDistance(const std::string& A, const std::string& B) {
    std::vector<std::vector<std::size_t>> d(A.size() + 1, std::vector<std::size_t>(B.size() + 1));
    for (std::size_t i = 0; i <= A.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= B.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= A.size(); ++i) {
        for (std::size_t j = 1; j <= B.size(); ++j) {
            const std::size_t cost = A[i - 1] == B[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap of neighbours costs one edit: "nmae" to "name" is 1, where insertions and
            // deletions alone would need 2.
            if (i > 1 && j > 1 && A[i - 1] == B[j - 2] && A[i - 2] == B[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[A.size()][B.size()];
}

}  // namespace

std::string ClosestName(const std::string& Name, const std::vector<std::string>& Candidates) {
    const std::string wanted = LowerCase(Name);
    // A third of the name may be wrong, and at least one character.
    std::size_t best = std::max<std::size_t>(1, wanted.size() / 3) + 1;
    std::string closest;
    for (const std::string& candidate : Candidates) {
        const std::size_t distance = EditDistance(wanted, LowerCase(candidate));
        // Strictly smaller, so among candidates at the same distance the first one listed wins.
        if (distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    return closest;
}

std::string DidYouMean(const std::string& Name, const std::vector<std::string>& Candidates) {
    const std::string closest = ClosestName(Name, Candidates);
    return closest.empty() ? std::string() : "; did you mean \"" + closest + "\"?";
}

std::string JoinNames(const std::vector<std::string>& Names) {
    std::string joined;
    for (const std::string& name : Names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace tabulon::cli
