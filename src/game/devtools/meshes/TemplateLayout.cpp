/*
 * Measures the template, works out a grid for each axis on its own, then makes the number of
 * children match and places them. `Refresh` runs these steps in a fixed order, since the offset
 * needs the scale and the placing needs both the counts and the children. A section's index is its
 * place among the children, and `CellOf` turns it into a cell. `DrawDebug` reads the results of
 * the last `Refresh` along with the current setup.
 */
#include "game/devtools/meshes/TemplateLayout.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "engine/render/view/DebugShapes.h"

namespace game {

DESCRIBE(TemplateLayout::AxisSetup, totalSize, padding, numSections, autoSections, scaleToFit)
DESCRIBE(TemplateLayout, m_sectionTemplate, m_setup, m_debugColors, m_debugDrawTypes, m_sections, m_sectionSize,
         m_sectionScale, m_transformOffset, m_autoPadding, Clear, Refresh)

void TemplateLayout::Clear() {
    MatchSectionCount(0);
}

void TemplateLayout::Refresh() {
    const std::optional<Bounds> bounds = TemplateBounds();
    if (!bounds) return Clear();

    for (int axis = 0; axis < 3; ++axis) FitAxis(axis, bounds->size()[axis]);
    // Leads from the pivot to the middle of what is drawn, at the copies' scale. Taking it off
    // below centres what is seen in the cell, wherever the pivot is: a pivot 1 below the middle,
    // at scale 1.5, gives 1.5 in y.
    m_transformOffset = (bounds->center - m_sectionTemplate->transform().position()) * m_sectionScale;
    MatchSectionCount(static_cast<size_t>(m_setup[0].numSections) * m_setup[1].numSections * m_setup[2].numSections);

    for (int section = 0; section < std::ssize(m_sections); ++section) {
        Vec3 center;
        for (int axis = 0; axis < 3; ++axis) {
            const float cell = m_sectionSize[axis] + m_autoPadding[axis];
            // The box is centred on the object. With a total of 10, padding 1 and 3 cells of 2.67,
            // the centres are at -3.67, 0 and 3.67.
            center[axis] =
                (cell - m_setup[axis].totalSize) / 2.f + CellOf(section)[axis] * (cell + m_setup[axis].padding);
        }
        m_sections[section]->transform().setLocalScale(m_sectionScale);
        m_sections[section]->transform().setLocalPosition(center - m_transformOffset);
    }
}

std::optional<Bounds> TemplateLayout::TemplateBounds() const {
    if (!m_sectionTemplate) return std::nullopt;
    std::optional<Bounds> bounds;
    for (const Renderer* renderer : m_sectionTemplate->GetComponentsInChildren<Renderer>()) {
        // Starts from the first renderer's bounds, as an empty box at the origin would count as
        // part of the template.
        if (!bounds) bounds = renderer->bounds();
        bounds->Encapsulate(renderer->bounds());
    }
    return bounds;
}

void TemplateLayout::FitAxis(int axis, float templateSize) {
    AxisSetup& setup = m_setup[axis];
    // There is one gap fewer than cells, so one extra padding makes the room a whole number of
    // pitches. A total of 10, padding 1 and a template of 2 give 11 / 3, so 3 sections.
    const float room = setup.totalSize + setup.padding;
    const float pitch = templateSize + setup.padding;
    // A flat template would fit without end.
    if (setup.autoSections) setup.numSections = pitch > TinyLength ? Math::FloorToInt(room / pitch) : 1;
    // A template larger than the box still gets one section, and the divisions below never meet
    // zero. The count is written back to the setup, where placing and drawing read it.
    setup.numSections = std::max(setup.numSections, 1);

    m_sectionSize[axis] = room / setup.numSections - setup.padding;
    m_sectionScale[axis] = setup.scaleToFit && templateSize > TinyLength ? m_sectionSize[axis] / templateSize : 1.f;
    const float leftover = room - (m_sectionSize[axis] + setup.padding) * setup.numSections;
    m_autoPadding[axis] = setup.scaleToFit ? 0.f : leftover / setup.numSections;
}

void TemplateLayout::MatchSectionCount(size_t needed) {
    const std::vector<SceneObject*> present = GetSections();
    // Drops the oldest children first: with 5 present and 3 needed, 0 and 1 go. `present` is a
    // copy, so destroying does not disturb the loop. Every child counts as a section, whoever
    // added it.
    for (size_t i = 0; i + needed < present.size(); ++i) present[i]->DestroyNow();
    for (size_t i = present.size(); i < needed; ++i) {
        // Not reached when nothing is needed, so `Clear` works without a template.
        m_sectionTemplate->Instantiate(&object(), Keep::World)->setName(m_sectionTemplate->name());
    }
    m_sections.assign(object().children().begin(), object().children().end());
}

std::array<int, 3> TemplateLayout::CellOf(int section) const {
    // Columns run fastest, then layers, then rows: with 3 columns and 2 layers, section 7 is in
    // column 1, row 1, layer 0. The lower limit keeps the divisors above zero if the setup is
    // changed before the next `Refresh`.
    const int columns = std::max(m_setup[0].numSections, 1), layers = std::max(m_setup[2].numSections, 1);
    return {section % columns, section / (columns * layers), section / columns % layers};
}

void TemplateLayout::DrawDebug() const {
    if (m_sections.empty()) return;
    for (int section = 0; section < std::ssize(m_sections); ++section) {
        if (!m_sections[section]) continue;
        // Undoes the shift made when placing, so the cell is drawn around the copy's present
        // position.
        const Vec3 center = m_sections[section]->transform().localPosition() + m_transformOffset;
        for (int axis = 0; axis < 3; ++axis) {
            DrawSpaceAround(center, axis, CellOf(section)[axis] + 1 < m_setup[axis].numSections);
        }
        DrawDebugCube(center, m_sectionSize, DebugKind::Cell);
    }
    DrawDebugCube({}, Vec3(m_setup[0].totalSize, m_setup[1].totalSize, m_setup[2].totalSize) * 1.01f, DebugKind::Total);
}

void TemplateLayout::DrawSpaceAround(Vec3 center, int axis, bool hasNeighbour) const {
    Vec3 size = m_sectionSize, offset;
    size[axis] = m_autoPadding[axis] / 2.f;
    offset[axis] = (m_sectionSize[axis] + size[axis]) / 2.f;
    DrawDebugCube(center - offset, size, DebugKind::Leftover);
    DrawDebugCube(center + offset, size, DebugKind::Leftover);
    if (!hasNeighbour) return;

    size = m_sectionSize + m_autoPadding;
    // Must come before the size along the axis is replaced by the padding, as it needs the cell's
    // own. A cell of 2 with padding 1 puts the gap's middle at 1.5.
    offset[axis] = (size[axis] + m_setup[axis].padding) / 2.f;
    size[axis] = m_setup[axis].padding;
    DrawDebugCube(center + offset, size, DebugKind::Gap);
}

void TemplateLayout::DrawDebugCube(Vec3 center, Vec3 size, DebugKind kind) const {
    const DebugDrawType type = m_debugDrawTypes[static_cast<size_t>(kind)];
    const Color color = m_debugColors[static_cast<size_t>(kind)];
    const Mat4 cube = transform().localToWorld() * Mat4::TRS(center, Quat::identity, size);
    if (type == DebugDrawType::SOLID || type == DebugDrawType::SOLID_WITH_FRAME) DebugShapes::SolidCube(cube, color);
    if (type == DebugDrawType::LINE || type == DebugDrawType::SOLID_WITH_FRAME) DebugShapes::Cube(cube, color);
}

}  // namespace game
