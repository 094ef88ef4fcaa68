#pragma once

#include "ap/logo/outline_finder.h"

#include <list>

namespace logo {

// Whether two outlines belong together: they nearly touch, or one of them could be a letter and the other
// stands next to it in the line.
bool DefaultGroupCheck(const types::Box& candidate, const types::Box& member) noexcept;

// Gathers the outlines of an image into candidate regions. An outline joins the oldest group that has a
// member it belongs with, and draws all other such groups into that one.
//
// Serves one scan, on one thread.
class OutlineGrouper : public OutlineFinder::HandlerI
{
public:
    struct Member
    {
        types::Outline outline;
        types::Box box;
    };

    struct Group
    {
        std::int32_t score = 0;    // how much it looks like lettering
        std::list<Member> members; // in the order of joining
        types::Box box{};
    };

    OutlineGrouper(std::uint32_t imageWidth, std::uint32_t imageHeight);

    // Always true.
    bool onOutline(const types::Outline& outline, const types::Box& box) override;

    // In the order of creation.
    const std::list<Group>& Groups() const noexcept { return m_groups; }

private:
    // Outlines are numbered as they arrive, and a group goes by the number of its first one.
    using Number = std::uint32_t;

    struct Placement
    {
        types::Box box;
        Number joined;                    // leads to the outline's group, in one or more steps
        std::list<Group>::iterator group; // valid while `joined` is its own number
    };

    template <class Visitor>
    void ForEachCell(const types::Box& box, const Visitor& visit);

    Number GroupOf(Number outline);
    std::vector<Number> FindAcceptingGroups(const types::Box& box);
    void Merge(Number absorbed, Number keeper);

    std::list<Group> m_groups;
    std::vector<Placement> m_placements;

    // A grid over the image; each cell lists the outlines whose boxes touch it. Without it, every outline
    // would be compared with every other.
    std::uint32_t m_columns;
    std::uint32_t m_rows;
    std::vector<std::vector<Number>> m_cells;
};

} // namespace logo
