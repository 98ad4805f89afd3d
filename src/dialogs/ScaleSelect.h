#pragma once

#include <QDialog>

#include <cstdint>

class CDialogExchange;
class CPrompt;
class QCheckBox;
class QLineEdit;

// "Paramètres Graphiques": the axes of the time graph, an automatic or fixed Y range, an
// automatic or fixed X range, and the live time window in seconds. The caller sets the values
// (and X locked, for a graph whose X range follows the live data), runs the dialog and reads
// the values back only when it ends with OK. An automatic range leaves its fields disabled;
// X locked disables the "Auto X" box.
class CScaleSelect final : public QDialog {
    Q_OBJECT

public:
    static constexpr float kMinTimeWindow = 1.0f;    // seconds
    static constexpr float kMaxTimeWindow = 300.0f;  // seconds
    static constexpr const char* kYOrderText =
        "Select a Y maximum value greater than the Y minimum value.";
    static constexpr const char* kXOrderText =
        "Select a X maximum value greater than the X minimum value.";

    explicit CScaleSelect(CPrompt& prompt, QWidget* pParent = nullptr);

    // OK: takes the values in, checks the ranges' order, and ends only when all of it holds.
    void accept() override;

    int32_t m_bAutoX = 0;
    int32_t m_bAutoY = 0;
    float m_fMinY = 0.0f;
    float m_fMaxY = 0.0f;
    float m_fMinX = 0.0f;
    float m_fMaxX = 0.0f;
    float m_fTimeWindow = 10.0f;  // seconds
    int32_t m_bXLocked = 0;

protected:
    // The values go into the fields each time the dialog shows.
    void showEvent(QShowEvent* pEvent) override;

private:
    // In the fields' order; taking in stops at the first field that fails, which has said why.
    void Exchange(CDialogExchange& dx);
    void UpdateEnabling();

    CPrompt& m_prompt;
    QCheckBox* m_pAutoX;
    QCheckBox* m_pAutoY;
    QLineEdit* m_pMinX;
    QLineEdit* m_pMaxX;
    QLineEdit* m_pMinY;
    QLineEdit* m_pMaxY;
    QLineEdit* m_pTimeWindow;
};
