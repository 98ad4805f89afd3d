/*
 * Turns header patterns into node lists when commands are added, and matches parsed headers
 * against them. Add moves a trailing "?" into the query flag and passes the rest to ParsePattern.
 * AddSetting marks the command that Add has just appended. Find tries commands in the order they
 * were added and returns the first whose query flag and nodes fit, with the channel taken from the
 * "#" node.
 */
#include "remote/ScpiCommandTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "remote/ScpiMnemonic.h"

namespace {

using SNode = CScpiCommandTable::SCommand::SNode;

// "SENSe#:RANGe[:UPPer]" gives SENSe taking the channel, RANGe, and an optional UPPer. A "[" must
// close right after its one node, and an empty node, as in "A::B" or a trailing ":", throws
// logic_error.
std::vector<SNode> ParsePattern(std::string_view pattern)
{
    std::vector<SNode> nodes;
    while (!pattern.empty()) {
        SNode node;
        node.bOptional = pattern.front() == '[';
        if (node.bOptional) {
            pattern.remove_prefix(1);
        }
        if (!pattern.empty() && pattern.front() == ':') {
            pattern.remove_prefix(1);
        }
        // find_first_of gives npos when no delimiter follows, so the minimum takes the rest of the
        // pattern.
        const size_t nEnd = std::min(pattern.find_first_of(":[]#"), pattern.size());
        node.strLongForm = pattern.substr(0, nEnd);
        pattern.remove_prefix(nEnd);
        node.bChannel = !pattern.empty() && pattern.front() == '#';
        if (node.bChannel) {
            pattern.remove_prefix(1);
        }
        if (node.bOptional) {
            if (pattern.empty() || pattern.front() != ']') {
                throw std::logic_error("command pattern with an unclosed [");
            }
            pattern.remove_prefix(1);
        }
        if (node.strLongForm.empty()) {
            throw std::logic_error("command pattern with an empty node");
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// A number written after a node is accepted only where the pattern has "#".
bool NodeMatches(const SScpiNode& written, const SNode& node)
{
    return MatchesScpiMnemonic(written.strMnemonic, node.strLongForm) &&
           (node.bChannel || !written.suffix);
}

// Whether the written header from nWritten on names the pattern from nNode on, leaving out
// optional nodes where that makes it fit; the node that takes the channel is noted.
bool Matches(const std::vector<SScpiNode>& header, size_t nWritten, const std::vector<SNode>& nodes,
             size_t nNode, std::optional<int>& suffix)
{
    if (nNode == nodes.size()) {
        return nWritten == header.size();
    }
    // Leaving out the optional node is tried first. The suffix is set only on the way back from a
    // full match, so a failed branch never leaves one behind.
    if (nodes[nNode].bOptional && Matches(header, nWritten, nodes, nNode + 1, suffix)) {
        return true;
    }
    if (nWritten < header.size() && NodeMatches(header[nWritten], nodes[nNode]) &&
        Matches(header, nWritten + 1, nodes, nNode + 1, suffix)) {
        if (nodes[nNode].bChannel) {
            suffix = header[nWritten].suffix;
        }
        return true;
    }
    return false;
}

}  // namespace

void CScpiCommandTable::Add(std::string_view pattern, EParameter parameter, Handler handler)
{
    SCommand command;
    command.bQuery = !pattern.empty() && pattern.back() == '?';
    if (command.bQuery) {
        pattern.remove_suffix(1);
    }
    command.nodes = ParsePattern(pattern);
    command.parameter = parameter;
    command.handler = handler;
    m_commands.push_back(std::move(command));
}

void CScpiCommandTable::AddSetting(std::string_view pattern, Handler handler)
{
    Add(pattern, EParameter::One, handler);
    m_commands.back().bSetting = true;
}

std::variant<CScpiCommandTable::SFound, SScpiError> CScpiCommandTable::Find(
    const std::vector<SScpiNode>& header, bool bQuery) const
{
    for (const SCommand& command : m_commands) {
        std::optional<int> suffix;
        if (command.bQuery != bQuery || !Matches(header, 0, command.nodes, 0, suffix)) {
            continue;
        }
        // With no suffix written the channel is 1. A suffix of 0 or 3, as in "FETC3?", answers
        // -114 at once, without trying later commands.
        const int nChannel = suffix.value_or(1);
        if (nChannel < 1 || nChannel > kChannels) {
            return SScpiError{SScpiError::kHeaderSuffixOutOfRange,
                              "channel " + std::to_string(nChannel)};
        }
        return SFound{&command, nChannel};
    }
    return SScpiError{SScpiError::kUndefinedHeader, {}};
}
