/*
 * Turns the kept lines of the description text into type records, six lines at a time, and answers
 * simple questions about a record's mesh names. Parsing doesn't stop at a bad value: the fault
 * goes into the diagnostics with its line number and a neutral value takes its place, so a type's
 * index stays equal to its group's index. Only a final group that is too short is left out.
 */
#include "rig/CharsDescripts.h"

#include <charconv>

#include "rig/TextLines.h"

namespace zendra {
namespace {

constexpr size_t kGroupLines = 6;
// Because the note isn't read, the last group may lack it: 11 kept lines give two types, while 10
// give one type and a diagnostic.
constexpr size_t kReadLines = 5;  // the sixth is a note

std::string Where(const TextLine& line) {
    return Constansts::CharsDescriptFile + " line " + std::to_string(line.lineNumber) + ": ";
}

// A decimal integer made of digits only (the '-' between numbers is the separator).
bool ParseNumber(const std::string& piece, int& out) {
    if (piece.empty()) return false;
    // from_chars alone would accept a leading minus sign, so each character is checked first.
    for (char c : piece)
        if (c < '0' || c > '9') return false;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    // A number too large for int sets ec, so it counts as no number.
    return ec == std::errc() && end == piece.data() + piece.size();
}

std::vector<int> ParseOrder(const std::string& item, const TextLine& line,
                            std::vector<std::string>& diagnostics) {
    std::vector<int> order;
    for (const auto& piece : SplitAt(item, static_cast<char>(Constansts::SplitDigitChar[0]))) {
        int n = 0;
        if (!ParseNumber(piece, n)) {
            diagnostics.push_back(Where(line) + "string " + piece + " is NOT digit!");
            // A bad piece becomes 0 instead of being skipped, so the numbers after it keep their
            // slots: the pieces 0, x, 2 give 0, 0, 2.
            n = 0;
        }
        order.push_back(n);
    }
    return order;
}

}  // namespace

CharsDescriptsResult ParseCharsDescripts(std::string_view text) {
    CharsDescriptsResult result;
    const std::vector<TextLine> lines = KeptLines(text);
    const char field = static_cast<char>(Constansts::SplitFieldChar[0]);
    for (size_t g = 0; g < lines.size(); g += kGroupLines) {
        if (lines.size() - g < kReadLines) {
            result.diagnostics.push_back(Where(lines[g]) + "type " + std::to_string(result.types.size()) +
                                         " has only " + std::to_string(lines.size() - g) + " lines; dropped");
            break;
        }
        const TextLine* L = &lines[g];
        CharacterInfoStruct type;
        type.TrsResourceName = L[0].text;
        type.MeshesResources = SplitAt(L[1].text, field);
        // Only a short list is reported; MeshName returns an empty name for the entries it lacks.
        if (type.MeshesResources.size() < MeshEntryCount)
            result.diagnostics.push_back(Where(L[1]) + std::to_string(type.MeshesResources.size()) +
                                         " mesh names, expected 9; the missing parts stay empty");
        type.MtlResources = SplitAt(L[2].text, field);
        const std::vector<std::string> orders = SplitAt(L[3].text, field);
        // The first list is the body's order and the second the arms'; further lists are ignored.
        for (size_t k = 0; k < 2; ++k) {
            std::vector<int> order;
            if (k < orders.size()) {
                order = ParseOrder(orders[k], L[3], result.diagnostics);
            } else {
                result.diagnostics.push_back(Where(L[3]) + "no " + (k == 0 ? "body" : "arms") +
                                             " material order; material 0 is used");
                order = {0};
            }
            // The order is stored unchanged even when a number is too high. With 3 materials the
            // valid numbers are 0 to 2, so 3 is reported.
            for (int n : order)
                if (n >= static_cast<int>(type.MtlResources.size()))
                    result.diagnostics.push_back(
                        Where(L[3]) + "material number " + std::to_string(n) + " beyond the type's " +
                        std::to_string(type.MtlResources.size()) + " materials; that slot stays empty");
            (k == 0 ? type.BodyMtlsOrder : type.ArmsMtlsOrder) = std::move(order);
        }
        if (auto map = EnumFromName<MapType>(L[4].text)) {
            type.TypeOfMap = *map;
        } else {
            result.diagnostics.push_back(Where(L[4]) + "\"" + L[4].text + "\" is no map type; none is used");
            type.TypeOfMap = MapType::none;
        }
        result.types.push_back(std::move(type));
    }
    return result;
}

// The result refers into `type` or to a shared empty string, so it must not be kept longer than
// the record. A negative entry also gives the empty string.
const std::string& MeshName(const CharacterInfoStruct& type, int entry) {
    static const std::string empty;
    return entry >= 0 && static_cast<size_t>(entry) < type.MeshesResources.size()
               ? type.MeshesResources[static_cast<size_t>(entry)]
               : empty;
}

// The right ear's entry decides for both ears; the left one isn't looked at.
bool HasEars(const CharacterInfoStruct& type) {
    const std::string& n = MeshName(type, EarRMesh);
    return !n.empty() && n != NoPart;
}

bool HasTail(const CharacterInfoStruct& type) {
    const std::string& n = MeshName(type, TailMesh);
    return !n.empty() && n != NoPart;
}

}  // namespace zendra
