/*
 * Tracks a left-button drag: MouseDown records the point, each MouseMove turns a quarter of the
 * movement since the last point into rotation or, with Control, translation, and MouseUp ends the
 * drag; View copies the result for a scene.
 */
#include "display/histogram/SurfaceCamera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFullTurn = 360.0f;

}  // namespace

CSurfaceCamera::CSurfaceCamera(float fDepth) : m_fTranslationZ(-2.0f * fDepth) {}

void CSurfaceCamera::MouseDown(int x, int y)
{
    m_nLastX = x;
    m_nLastY = y;
    m_bDragging = true;
}

bool CSurfaceCamera::MouseMove(bool bControl, int x, int y)
{
    if (!m_bDragging) {
        return false;
    }
    const float dy = static_cast<float>(y - m_nLastY) * kDragShare;
    float dx = static_cast<float>(x - m_nLastX) * kDragShare;
    if (bControl) {
        m_fTranslationX += dx;
        // Screen y grows downward, so a downward drag lowers the surface.
        m_fTranslationY -= dy;
    } else {
        // Wrapping first keeps IsUpsideDown's range test meaningful: 400 becomes 40, -500 becomes
        // -140.
        m_fRotationX = WithinOneTurn(m_fRotationX);
        m_fRotationY = WithinOneTurn(m_fRotationY);
        if (IsUpsideDown()) {
            dx = -dx;
        }
        m_fRotationX += dy;
        m_fRotationY += dx;
    }
    m_nLastX = x;
    m_nLastY = y;
    return true;
}

double CSurfaceCamera::Aspect(int nWidth, int nHeight)
{
    // For example, 800 by 600 gives 1.33; a zero side divides by 1 instead of 0.
    const int nShorter = std::max(1, std::min(nWidth, nHeight));
    return static_cast<double>(std::max(nWidth, nHeight)) / nShorter;
}

bool CSurfaceCamera::IsUpsideDown() const
{
    const float fTilt = std::fabs(m_fRotationX);
    return fTilt > 90.0f && fTilt < 270.0f;
}

float CSurfaceCamera::WithinOneTurn(float fDegrees)
{
    while (fDegrees > kFullTurn) {
        fDegrees -= kFullTurn;
    }
    while (fDegrees < -kFullTurn) {
        fDegrees += kFullTurn;
    }
    return fDegrees;
}
