/*
 * Draws either the market or the management of one company, depending on whether the management
 * panel is shown. On the market, the chosen industry decides what the buy rows and the table hold;
 * a purchase goes through the buy panel first, and the table is then updated from it. A row picked
 * in the table opens the sale controls below it, and from there the management panel can be
 * opened.
 */
#include "app/views/StocksView.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/Ui.h"
#include "app/views/Layout.h"

namespace velmor::app {

// The management panel is added only for `shownByHand`, as it opens from its button under the
// table and not with the tab.
std::vector<engine::Component*> StocksView::Screens(bool shownByHand) const {
    if (shownByHand) {
        return {buy_, industryTable_, sellButtons_, manage_};
    }
    return {buy_, industryTable_, sellButtons_};
}

void StocksView::Draw() {
    // While shown, the panel replaces the whole tab, so neither industries nor buy rows can be
    // pressed behind it.
    if (manage_->IsShown()) {
        DrawManage();
        return;
    }
    // Wrapped rather than squeezed, so that every industry's name stays whole.
    for (int i = 0; i < 5; ++i) {
        const std::string& name = BusinessPanelUI::industries[static_cast<std::size_t>(i)];
        const bool picked = BusinessPanelUI::industryIndex == i;
        // A press on the industry already picked does nothing; otherwise it would clear the
        // selected row.
        if (Ui::Choice(name + "##industry-" + std::to_string(i), picked, i == 0) && !picked) {
            buy_->SwitchTab(i);
            // The table follows the industry, with no row selected.
            industryTable_->Hide();
            industryTable_->Show();
        }
    }
    // Side by side on a wide window, each scrolling on its own and at least two thirds of
    // the window tall; one above the other on the page otherwise.
    if (Wide()) {
        // With 400 left in a window 900 tall, both children are 594 tall rather than 400.
        const float height =
            std::max(ImGui::GetContentRegionAvail().y, ImGui::GetMainViewport()->Size.y * 0.66f);
        ImGui::BeginChild("buy", ImVec2(ImGui::GetContentRegionAvail().x * 0.42f, height));
        DrawBuyRows();
        ImGui::EndChild();
        ImGui::SameLine();
        ImGui::BeginChild("table", ImVec2(0, height));
        DrawIndustryTable();
        ImGui::EndChild();
    } else {
        DrawBuyRows();
        ImGui::Separator();
        DrawIndustryTable();
    }
}

void StocksView::DrawBuyRows() {
    Ui::Text("Buy shares: " + buy_->industry.text);
    for (int b = 0; b < 5; ++b) {
        const auto at = static_cast<std::size_t>(b);
        Ui::Text(buy_->businessNames[at].text);
        Ui::Slider(Numbered("##quantity-", b), buy_->sliders[at],
                   ImGui::GetContentRegionAvail().x * 0.6f);
        ImGui::SameLine();
        // Companies are numbered through all industries, five to each: row 3 of industry 2 is
        // company 13.
        const int index = BusinessPanelUI::industryIndex * 5 + b;
        // The slider was drawn just above, so this is its value in this frame; the cast drops any
        // fraction of a share.
        const PlayerAction buy =
            PlayerAction::BuyShares(index, static_cast<std::int64_t>(buy_->sliders[at].Value()));
        if (MoveButton(buy_->texts[at].text + "##buy-" + std::to_string(b), buy)) {
            // The purchase comes before the updates, which have to read the holding it leaves.
            buy_->BuyStocks(b);
            industryTable_->UpdateOnBuy();
            // The sale slider and the manage button follow the new holding.
            if (industryTable_->selectedIndex >= 0) {
                industryTable_->SelectBusiness(industryTable_->selectedIndex);
            }
        }
    }
}

void StocksView::DrawIndustryTable() {
    IndustryDetailsPanel& t = *industryTable_;
    // A company's name wraps in its button, and every figure in its column.
    const ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_SizingStretchProp;
    const bool narrow = !Wide() && ImGui::GetContentRegionAvail().x < 600;
    // The column count must match the columns set up below and the cells filled in each row, in
    // the same order. The narrow table leaves out Brand and Revenue/month, which makes 4 of 6.
    if (ImGui::BeginTable("industry", narrow ? 4 : 6, flags)) {
        ImGui::TableSetupColumn("Company");
        ImGui::TableSetupColumn("Share");
        ImGui::TableSetupColumn("Price");
        if (!narrow) {
            ImGui::TableSetupColumn("Brand");
            ImGui::TableSetupColumn("Owned");
        } else {
            ImGui::TableSetupColumn("Owned");
        }
        if (!narrow) {
            ImGui::TableSetupColumn("Revenue/month");
        }
        ImGui::TableHeadersRow();
        for (int r = 0; r < 5; ++r) {
            const auto at = static_cast<std::size_t>(r);
            ImGui::TableNextRow();
            const engine::Color& bg = t.businessBackgrounds[at].color;
            // The company's colour is darkened to 35 % to lie behind the text: a channel of 0.8
            // becomes 0.28.
            ImGui::TableSetBgColor(
                ImGuiTableBgTarget_RowBg0,
                ImGui::GetColorU32(ImVec4(bg.r * 0.35f, bg.g * 0.35f, bg.b * 0.35f, 1)));
            ImGui::TableNextColumn();
            // A clear button lets the row's colour show through, while the whole width of the cell
            // still selects the company.
            ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
            if (Ui::Button(t.bizNames[at].text + "##row-" + std::to_string(r), {-1, 0})) {
                t.SelectBusiness(r);
            }
            ImGui::PopStyleColor();
            ImGui::TableNextColumn();
            Ui::Text(t.marketShares[at].text);
            ImGui::TableNextColumn();
            Ui::Text(t.stockPrices[at].text);
            if (!narrow) {
                ImGui::TableNextColumn();
                Ui::Text(t.brandValues[at].text);
            }
            ImGui::TableNextColumn();
            Ui::Text(t.ownedStocks[at].text);
            if (!narrow) {
                ImGui::TableNextColumn();
                Ui::Text(t.estimatedRevenues[at].text);
            }
        }
        ImGui::EndTable();
    }
    // A negative index means that no row is selected, and the sale controls below need one.
    if (t.selectedIndex < 0) {
        Ui::Text("Pick a company to sell its shares.");
        return;
    }
    Ui::Slider("##sell-quantity", t.sellSlider, ImGui::GetContentRegionAvail().x * 0.6f);
    const std::string sell = t.sellButtonText.text.empty() ? "Sell" : t.sellButtonText.text;
    Ui::Button(sell + "##sell", sellButtons_->BigSellButton);
    Ui::Button(sell + "##sell", sellButtons_->SmallSellButton);
    if (sellButtons_->ManageButton.IsShown()) {
        ImGui::SameLine();
        if (Ui::Button("Manage the company##manage")) {
            // Draw looks at the panel first, so the management takes over from the next frame on.
            manage_->Show();
        }
    }
}

void StocksView::DrawManage() {
    ManageBusinessPanelUI& m = *manage_;
    Ui::Text(m.Caption());
    Ui::Text(
        "Share of the company's earnings spent on each, in percent; together at "
        "most 100. What is not spent is paid out to the shareholders as dividends.");
    const struct {
        const char* name;
        const char* does;
    } spending[] = {
        {"Marketing",
         "Grows the brand when above 20 %, shrinks it below; a bigger brand wins "
         "market share and a higher share price."},
        {"Competition", "Wears down the brands of the other companies of the industry."},
        {"Product sales", "Grows the whole industry's value, and the brand a little."},
    };
    // The row number links each description to the panel's text and slider of the same index, so
    // the order of the array above must follow the panel's.
    for (int i = 0; i < 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        Ui::Text(std::string(spending[i].name) + ": " + m.texts[at].text);
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        Ui::Text(spending[i].does);
        ImGui::PopStyleColor();
        Ui::Slider(Numbered("##manage-", i), m.sliders[at],
                   ImGui::GetContentRegionAvail().x * 0.8f);
    }
    // Leaving the screen writes the percentages back.
    if (Ui::Button("Done##manage-done")) {
        // With the panel hidden, the next Draw is back at the industries.
        m.Hide();
    }
}

}  // namespace velmor::app
