#pragma once

// Where the camera stands, as a picture of the surface depends on it: two pictures of the same
// surface with equal views are the same picture.
struct SSurfaceView {
    float fRotationX = 0.0f;  // degrees
    float fRotationY = 0.0f;
    float fTranslationX = 0.0f;
    float fTranslationY = 0.0f;
    float fTranslationZ = 0.0f;

    bool operator==(const SSurfaceView&) const = default;
};

// Where the 3D histogram is seen from, and how the mouse moves it: a left-button drag turns
// the surface, with Control held it shifts the surface sideways and up or down instead. The
// surface follows a quarter of the mouse's movement.
class CSurfaceCamera {
public:
    static constexpr float kFieldOfView = 45.0f;  // degrees
    static constexpr double kNearPlane = 0.1;
    static constexpr double kFarPlane = 10000.0;

    // Backs the surface away from the eye by twice its depth, so all of it is in view.
    explicit CSurfaceCamera(float fDepth);

    void MouseDown(int x, int y);
    // False (nothing moved) unless a drag is under way.
    bool MouseMove(bool bControl, int x, int y);
    void MouseUp() { m_bDragging = false; }

    SSurfaceView View() const
    {
        return {m_fRotationX, m_fRotationY, m_fTranslationX, m_fTranslationY, m_fTranslationZ};
    }

    // The perspective's aspect: the longer side over the shorter.
    static double Aspect(int nWidth, int nHeight);

    float m_fRotationX = 35.0f;  // degrees
    float m_fRotationY = 20.0f;
    float m_fTranslationX = 0.0f;
    float m_fTranslationY = 0.0f;
    float m_fTranslationZ;

private:
    static constexpr float kDragShare = 0.25f;

    // Seen from below (turned beyond 90 degrees about X), a horizontal drag turns the other
    // way so that the surface still follows the mouse.
    bool IsUpsideDown() const;
    static float WithinOneTurn(float fDegrees);

    bool m_bDragging = false;
    int m_nLastX = 0;
    int m_nLastY = 0;
};
