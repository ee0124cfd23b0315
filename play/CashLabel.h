#pragma once

// Whatever shows the player's total cash. The main menu's controller is one; the services
// that pay out cash stand beside the menus and cannot name it, so they find it in the
// loaded scenes as engine::FindObjectOfType<CashLabel>() and have it read the cash again.
class CashLabel {
public:
    // Shows the total cash as it is stored now.
    virtual void UpdateTotalCashUI() = 0;

protected:
    ~CashLabel() = default;
};
