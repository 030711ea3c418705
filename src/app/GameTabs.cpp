// The stock and real-estate tabs of the game screen.
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Ui.h"
#include "control/Truncate.h"
#include "model/PropertyManagement.h"

namespace velmor::app {

namespace {

// Numbered("##quantity-", 2) gives "##quantity-2". ImGui shows nothing from "##" on but counts it
// in the widget's ID, so sliders drawn in a loop stay apart.
std::string Numbered(const char* name, int i) {
    std::string label = name;
    label += std::to_string(i);
    return label;
}

// Measures the room left in the current ImGui window, not the whole screen, so the answer can
// change inside a child window. With 1200 pixels at scale 1 DrawStocks is wide, but the table's
// child gets about 58 % of that, some 690 pixels, and is not.
bool Wide() {
    return ImGui::GetContentRegionAvail().x >= 900.0f * Ui::Scale();
}

// One tab's offers as cards: picture, down payment, rent and a buy button each, as many
// to a row as fit. The pictures of the tab are numbered from `firstPicture`. A buy removes
// its item, so it is pressed once the list is drawn.
template <typename Item, typename Part>
void DrawOfferCards(const char* id, const char* buyName,
                    const std::vector<std::unique_ptr<Item>>& items, Part Item::*part,
                    void (*drawPicture)(int, ImVec2), int firstPicture,
                    const std::function<bool(const std::string&, const Part&, ImVec2)>& button) {
    // The ID scope keeps this list's buttons apart from widgets of the same label elsewhere in the
    // window.
    ImGui::PushID(id);
    const float room = ImGui::GetContentRegionAvail().x;
    const float cardWidth = std::min(200.0f * Ui::Scale(), room);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // A row of n cards has only n - 1 gaps, so one spacing is added to the room before dividing.
    // With 650 pixels of room, cards of 200 and a spacing of 8, 658 / 208 gives 3 cards. At least
    // one card is placed however narrow the window is, which also keeps the remainder below from
    // dividing by zero.
    const auto perRow = static_cast<std::size_t>(
        std::max(1, static_cast<int>((room + spacing) / (cardWidth + spacing))));
    // Holds the position of the pressed card until the loop is over.
    std::optional<std::size_t> bought;
    if (items.empty()) {
        Ui::Text("Nothing is on offer right now; new offers come every month.");
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Part& offer = (*items[i]).*part;
        // With three to a row, cards 0, 3 and 6 start a new line and the others join the card
        // before them.
        if (i % perRow != 0) {
            ImGui::SameLine();
        }
        // The group makes the whole card one item, so that SameLine puts the next card beside it
        // and not beside its button.
        ImGui::BeginGroup();
        drawPicture(offer.icon.picture - firstPicture, ImVec2(cardWidth, cardWidth * 0.7f));
        Ui::Text("Down payment $" + offer.cost.text);
        Ui::Text("Rent $" + offer.revenue.text + " a year");
        // Every card's button reads "Buy"; the position after "##" gives each its own ID.
        if (button("Buy##" + std::string(buyName) + std::to_string(i), offer, {cardWidth, 0})) {
            bought = i;
        }
        ImGui::EndGroup();
    }
    ImGui::PopID();
    if (bought) {
        // The position still fits here, as the loop above only reads the list. Clicking inside the
        // loop would change the vector while it is being walked.
        items[*bought]->buy.Click();
    }
}

}  // namespace

void App::DrawStocks() {
    // The management screen takes the place of the whole tab until its Done button hides it.
    if (manage_->IsShown()) {
        DrawManage();
        return;
    }
    // Wrapped rather than squeezed, so that every industry's name stays whole.
    for (int i = 0; i < 5; ++i) {
        const std::string& name = BusinessPanelUI::industries[static_cast<std::size_t>(i)];
        const bool picked = BusinessPanelUI::industryIndex == i;
        // Pressing the industry already picked does nothing, so the row selected in the table is
        // kept.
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
        // With 300 pixels left in a window 800 tall, the children get 528; the page then scrolls
        // to show the rest of them.
        const float height =
            std::max(ImGui::GetContentRegionAvail().y, ImGui::GetMainViewport()->Size.y * 0.66f);
        ImGui::BeginChild("buy", ImVec2(ImGui::GetContentRegionAvail().x * 0.42f, height));
        DrawBuyRows();
        ImGui::EndChild();
        ImGui::SameLine();
        // A width of 0 takes what is left of the line after the buy rows.
        ImGui::BeginChild("table", ImVec2(0, height));
        DrawIndustryTable();
        ImGui::EndChild();
    } else {
        DrawBuyRows();
        ImGui::Separator();
        DrawIndustryTable();
    }
}

void App::DrawBuyRows() {
    Ui::Text("Buy shares: " + buy_->industry.text);
    for (int b = 0; b < 5; ++b) {
        const auto at = static_cast<std::size_t>(b);
        Ui::Text(buy_->businessNames[at].text);
        Ui::Slider(Numbered("##quantity-", b), buy_->sliders[at],
                   ImGui::GetContentRegionAvail().x * 0.6f);
        ImGui::SameLine();
        const auto& game = GameSession::Active().current;
        // Companies are numbered straight through the industries, five to each: row 3 of industry
        // 2 is company 13.
        const int index = BusinessPanelUI::industryIndex * 5 + b;
        // The reason is worked out anew in each frame, after the slider is drawn, so it goes by
        // the quantity the slider has now. Without a game it is empty.
        const std::string why =
            game ? NewsLog::ShareRefusal(*game, index,
                                         static_cast<std::int64_t>(buy_->sliders[at].Value()))
                 : std::string();
        if (MoveButton(buy_->texts[at].text + "##buy-" + std::to_string(b), why)) {
            buy_->BuyStocks(b);
            industryTable_->UpdateOnBuy();
            // The sale slider and the manage button follow the new holding.
            if (industryTable_->selectedIndex >= 0) {
                industryTable_->SelectBusiness(industryTable_->selectedIndex);
            }
        }
    }
}

// Draws the five companies, then the sale controls. The table comes first because pressing a
// company calls SelectBusiness, and the controls below read selectedIndex after that.
void App::DrawIndustryTable() {
    IndustryDetailsPanel& t = *industryTable_;
    // A company's name wraps in its button, and every figure in its column.
    const ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_SizingStretchProp;
    // The 600 is in plain pixels, while Wide goes by the scale. At scale 0.5 Wide starts at 450
    // pixels, so a table of 500 keeps all six columns; at scale 1 it would drop to four.
    const bool narrow = !Wide() && ImGui::GetContentRegionAvail().x < 600;
    // The number of columns must match the set-up calls below, and each row must fill its cells in
    // that same order. The narrow table leaves out Brand and Revenue/month, so each test of
    // `narrow` in the heading has its partner in the rows.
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
            // The company's colour at 35 % of its brightness and fully opaque: a channel of 0.8
            // becomes 0.28.
            ImGui::TableSetBgColor(
                ImGuiTableBgTarget_RowBg0,
                ImGui::GetColorU32(ImVec4(bg.r * 0.35f, bg.g * 0.35f, bg.b * 0.35f, 1)));
            ImGui::TableNextColumn();
            // A clear button lets the row's colour show through. The colour is popped right after
            // the button, so that the other widgets keep theirs.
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
        // EndTable belongs inside the condition: ImGui wants it only when BeginTable returned
        // true.
        ImGui::EndTable();
    }
    // A negative index means that no company is selected, and there is nothing for the slider and
    // buttons to act on.
    if (t.selectedIndex < 0) {
        Ui::Text("Pick a company to sell its shares.");
        return;
    }
    Ui::Slider("##sell-quantity", t.sellSlider, ImGui::GetContentRegionAvail().x * 0.6f);
    // With an empty text the label would be "##sell" alone, a button without words.
    const std::string sell = t.sellButtonText.text.empty() ? "Sell" : t.sellButtonText.text;
    Ui::Button(sell + "##sell", sellButtons_->BigSellButton);
    Ui::Button(sell + "##sell", sellButtons_->SmallSellButton);
    if (sellButtons_->ManageButton.IsShown()) {
        ImGui::SameLine();
        if (Ui::Button("Manage the company##manage")) {
            // DrawStocks asks manage_->IsShown() at its start, so the management screen replaces
            // the tab from the next frame on.
            manage_->Show();
        }
    }
}

void App::DrawManage() {
    ManageBusinessPanelUI& m = *manage_;
    const auto& game = GameSession::Active().current;
    std::string caption = "Manage your company";
    // Without a game or a chosen company the general caption stays, and no negative number reaches
    // BusinessAt.
    if (game && m.currentIndustry >= 0 && m.currentBusiness >= 0) {
        caption = game->businesses.BusinessAt(m.currentIndustry * 5 + m.currentBusiness).GetName();
    }
    m.CurrentBusiness.text = caption;
    Ui::Text(m.CurrentBusiness.text);
    Ui::Text(
        "Share of the company's earnings spent on each, in percent; together at "
        "most 100. What is not spent is paid out to the shareholders as dividends.");
    // The order matters: entry i is drawn with m.texts[i] and m.sliders[i], so moving an entry
    // here alone would put its name on another slider.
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
        m.Hide();
    }
}

void App::ShowEstateTab(EstateTab tab) {
    // Pressing the open tab again changes nothing and does not call HouseList or ApartmentList a
    // second time.
    if (tab == estateTab_) {
        return;
    }
    estateTab_ = tab;
    // Each panel is compared with the new tab, so one is shown and the other two are hidden,
    // whichever was open before.
    listing_->availableHouses.SetShown(tab == EstateTab::Houses);
    listing_->availableApartments.SetShown(tab == EstateTab::Apartments);
    management_->SetShown(tab == EstateTab::Management);
    if (tab == EstateTab::Houses) {
        listing_->HouseList();
    } else if (tab == EstateTab::Apartments) {
        listing_->ApartmentList();
    }
}

void App::DrawRealEstate() {
    const struct {
        const char* label;
        EstateTab tab;
    } tabs[] = {{"Houses##estate-houses", EstateTab::Houses},
                {"Apartment buildings##estate-apartments", EstateTab::Apartments},
                {"Management##estate-management", EstateTab::Management}};
    for (const auto& t : tabs) {
        // The last argument is true for the first entry only, found by comparing addresses. The
        // loop must therefore go by reference; a copy of the entry would never match.
        if (Ui::Choice(t.label, t.tab == estateTab_, &t == tabs)) {
            ShowEstateTab(t.tab);
        }
    }
    // The tab is read after the choices are drawn, so a press shows the new tab in the same frame.
    switch (estateTab_) {
        case EstateTab::Houses:
            DrawOffers(true);
            break;
        case EstateTab::Apartments:
            DrawOffers(false);
            break;
        case EstateTab::Management:
            DrawManagement();
            break;
    }
}

void App::DrawOffers(bool houses) {
    // An offer the cash cannot pay the down payment of is dimmed, and says so when pressed.
    const auto button = [this, houses](const std::string& label, const auto& offer, ImVec2 size) {
        const auto& game = GameSession::Active().current;
        const auto at = static_cast<std::size_t>(offer.index);
        const PropertyList* list =
            game ? (houses ? &game->availableHouses : &game->availableApartments) : nullptr;
        // An index past the end of the list gives no property, and so no refusal text, instead of
        // a read outside the vector.
        const AbstractClasses::Property* property =
            list != nullptr && at < list->size() ? (*list)[at].get() : nullptr;
        const std::string why = game && property != nullptr
                                    ? NewsLog::OfferRefusal(*game, *property, houses)
                                    : std::string();
        // Reports only the press; DrawOfferCards clicks the offer's own button once its loop is
        // done.
        return MoveButton(label, why, size);
    };
    if (houses) {
        // The template arguments are written out because a lambda cannot be matched to the
        // std::function parameter by deduction. The lambda takes any offer type, so both calls can
        // use it.
        DrawOfferCards<ListRealEstateAvailable::HouseItem, KeyTypeHouse>(
            "houses", "buy-house-", listing_->availableItemsHouses,
            &ListRealEstateAvailable::HouseItem::house, &DrawHousePicture, 0, button);
    } else {
        // Apartment pictures are numbered from kPictures on, so picture kPictures + 3 is drawn as
        // number 3.
        DrawOfferCards<ListRealEstateAvailable::ApartmentItem, KeyTypeApartment>(
            "apartments", "buy-apartment-", listing_->availableItemsApartment,
            &ListRealEstateAvailable::ApartmentItem::apartment, &DrawApartmentPicture,
            static_cast<int>(ListRealEstateAvailable::kPictures), button);
    }
}

void App::DrawManagement() {
    PropertyManagementPanel& p = *management_;
    // Until there is an office only the offer to buy one is drawn; the return keeps the staff
    // figures and their buttons off the screen.
    if (p.noOffice.IsShown()) {
        Ui::Text(
            "A property-management company looks after your rentals: more "
            "employees, a better office and a higher efficiency mean lower costs.");
        Ui::Text("The office costs " + NewsLog::Money(PropertyManagement::kOfficePrice) + ".");
        const auto& game = GameSession::Active().current;
        // The order of the test matters: MoveButton draws the button as well as reporting its
        // press, so it must not be reached while buyOfficeButton is hidden.
        if (p.buyOfficeButton.IsShown() &&
            MoveButton("Buy a management office##buy-office",
                       game ? NewsLog::OfficeRefusal(*game) : std::string())) {
            p.buyOfficeButton.Click();
        }
        return;
    }
    Ui::Text(p.OfficeLevel);
    Ui::Text(p.Employees);
    Ui::Text("Efficiency");
    // ImGui fills a progress bar with the histogram colour, so that is the one to replace.
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, Ui::Colour(p.SliderColor.color));
    // The bar wants a fraction from 0 to 1: a value of 60 with a maximum of 120 fills half. The
    // tiny lower bound keeps a maximum of 0 from dividing by zero.
    ImGui::ProgressBar(p.Efficency.Value() / std::max(1e-6f, p.Efficency.Maximum()), ImVec2(-1, 0));
    ImGui::PopStyleColor();
    Ui::Text(
        "Efficiency is how much of your properties' upkeep your employees can handle; each "
        "handles more with the property-management upgrade. Each month the office charges "
        "the employees' salaries of $" +
        Truncate::AddCommas(PropertyManagement::kMonthlySalary) +
        " each, times the efficiency while it is 95 % or less, in full above.");
    Ui::Text("Hold a button to repeat it.");
    Ui::HoldButton("Upgrade office##upgrade-office", p.upgradeButton);
    ImGui::SameLine();
    Ui::HoldButton("Hire##hire", p.hireButton);
    ImGui::SameLine();
    Ui::HoldButton("Fire##fire", p.fireButton);
}

}  // namespace velmor::app
