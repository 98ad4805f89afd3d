#pragma once

#include <vector>

class CSurfaceMesh;

// The 3D histogram's surface as the arrays OpenGL draws its quads from in one call: four
// corners a quad, row by row, each corner with its position, its quad's lighting normal and
// its own shade of blue. Built afresh for every picture into the same storage.
class CSurfaceQuads {
public:
    void Build(const CSurfaceMesh& mesh);

    // Three floats a corner each.
    const std::vector<float>& Positions() const { return m_positions; }
    const std::vector<float>& Normals() const { return m_normals; }
    const std::vector<float>& Colours() const { return m_colours; }
    int CornerCount() const { return static_cast<int>(m_positions.size() / 3); }

private:
    std::vector<float> m_positions;
    std::vector<float> m_normals;
    std::vector<float> m_colours;
};
