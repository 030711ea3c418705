/*
 * Draws the real-estate tab as three sub-tabs and turns the presses on them into moves.
 * ShowEstateTab keeps the listing's and the management panel's visibility in step with estateTab_,
 * which Draw then uses to pick what to lay out. Houses and apartment buildings share one card
 * template, which notes a purchase while drawing and clicks the item's own button afterwards.
 * Upgrading, hiring and firing repeat while their button is held: the press handler stores the
 * holdings in heldFrom_, and the release handler passes them to the news log with the reason for a
 * refusal.
 */
#include "app/views/RealEstateView.h"

#include <imgui.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Pictures.h"
#include "app/Ui.h"
#include "control/PlayerActions.h"
#include "control/Truncate.h"
#include "model/PropertyManagement.h"

namespace velmor::app {

namespace {

// One tab's offers as cards: picture, down payment, rent and a buy button each, as many
// to a row as fit. The pictures of the tab are numbered from `firstPicture`. A buy removes
// its item, so it is pressed once the list is drawn.
template <typename Item, typename Part>
void DrawOfferCards(const char* id, const char* buyName,
                    const std::vector<std::unique_ptr<Item>>& items, Part Item::*part,
                    void (*drawPicture)(int, ImVec2), int firstPicture,
                    const std::function<bool(const std::string&, const Part&, ImVec2)>& button) {
    ImGui::PushID(id);
    const float room = ImGui::GetContentRegionAvail().x;
    const float cardWidth = std::min(200.0f * Ui::Scale(), room);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // A row of n cards has only n - 1 gaps, so one spacing is added to the room before dividing.
    // With 650 of room, cards of 200 and a spacing of 8, 658 / 208 gives 3 cards. The lower bound
    // of 1 keeps the modulo below from dividing by zero.
    const auto perRow = static_cast<std::size_t>(
        std::max(1, static_cast<int>((room + spacing) / (cardWidth + spacing))));
    std::optional<std::size_t> bought;
    if (items.empty()) {
        Ui::Text("Nothing is on offer right now; new offers come every month.");
    }
    const auto payment = [](const Part& offer) { return "Down payment $" + offer.cost.text; };
    const auto rent = [](const Part& offer) { return "Rent $" + offer.revenue.text + " a year"; };
    // The texts of a row's cards take the room of the tallest, so that its buttons line up.
    const auto tall = [&](const std::string& text) {
        // Measured with the same wrap width the texts are drawn with below; with another width the
        // measured and the drawn heights would differ and the buttons would no longer line up.
        return ImGui::CalcTextSize(text.c_str(), nullptr, false, cardWidth).y;
    };
    float texts = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Part& offer = (*items[i]).*part;
        if (i % perRow != 0) {
            ImGui::SameLine();
        } else {
            // The first card of a row measures the whole row, and the others reuse the result. The
            // last row may be short: with 5 offers, 3 to a row, the card at 3 measures only 3 and
            // 4.
            texts = 0;
            for (std::size_t k = i; k < std::min(items.size(), i + perRow); ++k) {
                const Part& other = (*items[k]).*part;
                texts = std::max(texts, tall(payment(other)) + tall(rent(other)));
            }
        }
        ImGui::BeginGroup();
        // The picture function counts from 0 within its own kind, so the tab's first number is
        // taken off: with a first picture of 10, picture 12 is drawn as number 2.
        drawPicture(offer.icon.picture - firstPicture, ImVec2(cardWidth, cardWidth * 0.7f));
        const float top = ImGui::GetCursorPosY();
        Ui::Text(payment(offer), cardWidth);
        Ui::Text(rent(offer), cardWidth);
        // The cursor has also moved by one item spacing after each of the two texts, while the
        // measured heights contain none, so both spacings are taken off. Texts of 17 and 34 with a
        // spacing of 4 move it by 59, which leaves 51 to compare; in a row whose tallest needs 68,
        // the button then moves down by 17.
        const float used = ImGui::GetCursorPosY() - top - 2 * ImGui::GetStyle().ItemSpacing.y;
        if (used < texts) {
            ImGui::SetCursorPosY(ImGui::GetCursorPosY() + texts - used);
        }
        // ImGui shows only what stands before the ##; the name and the index after it keep the
        // buttons of equal text apart.
        if (button("Buy##" + std::string(buyName) + std::to_string(i), offer, {cardWidth, 0})) {
            bought = i;
        }
        ImGui::EndGroup();
    }
    ImGui::PopID();
    if (bought) {
        items[*bought]->buy.Click();
    }
}

}  // namespace

// The view keeps plain pointers to components owned elsewhere. The handlers added here capture
// this view and are not taken off again, so it must live as long as the three buttons can be
// pressed.
RealEstateView::RealEstateView(Moves& moves, Components& c)
    : TabView(moves),
      controller_(c.controller.get()),
      listing_(c.listing.get()),
      management_(c.management.get()),
      news_(c.news.get()) {
    // A held button's repeats are told as one move, from its press to its release; when
    // they did nothing, the last repeat's refusal says why.
    for (engine::Button* held :
         {&management_->upgradeButton, &management_->hireButton, &management_->fireButton}) {
        held->AddPressHandler([this] {
            // Cleared at each press, so that an empty result at the release means that no repeat
            // ran during this hold, and an earlier hold's result is not taken for this one's.
            management_->last.reset();
            if (GameSession::Active().current) {
                heldFrom_ = NewsLog::Take(*GameSession::Active().current);
            }
        });
        held->AddReleaseHandler([this, held] {
            if (!GameSession::Active().current) {
                return;
            }
            // A press too short for a repeat is told why it would have done nothing.
            const auto& last = management_->last;
            const PlayerAction move = held == &management_->upgradeButton
                                          ? PlayerAction::UpgradeOffice()
                                      : held == &management_->hireButton ? PlayerAction::Hire()
                                                                         : PlayerAction::Fire();
            // The reason stays empty when the last repeat went through. When two hires succeed and
            // a third is refused, it is the third's text, passed on together with the holdings
            // from before the first. Without a repeat, the check runs on the game as it stands at
            // the release.
            const std::string why = !last        ? PlayerActions().Check(move).reason
                                    : last->done ? std::string()
                                                 : last->text;
            news_->Moved(heldFrom_, why);
            controller_->ShowStoredFigures();
        });
    }
}

// The management panel is listed after the listing, and without `shownByHand` only while its
// sub-tab is open, so that it is not counted among the screens when houses or apartment buildings
// are drawn.
std::vector<engine::Component*> RealEstateView::Screens(bool shownByHand) const {
    if (shownByHand || estateTab_ == EstateTab::Management) {
        return {listing_, management_};
    }
    return {listing_};
}

// Shows one of the three parts and hides the other two. Choosing the open sub-tab again returns
// early, so its list is not asked for a second time; for the offers, the list call comes after its
// part has been shown.
void RealEstateView::ShowEstateTab(EstateTab tab) {
    if (tab == estateTab_) {
        return;
    }
    estateTab_ = tab;
    listing_->availableHouses.SetShown(tab == EstateTab::Houses);
    listing_->availableApartments.SetShown(tab == EstateTab::Apartments);
    management_->SetShown(tab == EstateTab::Management);
    if (tab == EstateTab::Houses) {
        listing_->HouseList();
    } else if (tab == EstateTab::Apartments) {
        listing_->ApartmentList();
    }
}

void RealEstateView::Draw() {
    const struct {
        const char* label;
        EstateTab tab;
    } tabs[] = {{"Houses##estate-houses", EstateTab::Houses},
                {"Apartment buildings##estate-apartments", EstateTab::Apartments},
                {"Management##estate-management", EstateTab::Management}};
    for (const auto& t : tabs) {
        // The last argument is true for the first entry only. It compares addresses, so the loop
        // has to take its entries by reference.
        if (Ui::Choice(t.label, t.tab == estateTab_, &t == tabs)) {
            ShowEstateTab(t.tab);
        }
    }
    // Read after the choices, so a press switches what is drawn within the same frame.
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

void RealEstateView::DrawOffers(bool houses) {
    // An offer the cash cannot pay the down payment of is dimmed, and says so when pressed.
    const auto button = [this, houses](const std::string& label, const auto& offer, ImVec2 size) {
        // The offer's own index names it in the move, not its position among the cards.
        return MoveButton(
            label,
            houses ? PlayerAction::BuyHouse(offer.index) : PlayerAction::BuyApartment(offer.index),
            size);
    };
    if (houses) {
        // Both template arguments are spelled out because the compiler cannot deduce them through
        // the conversion of the lambda to std::function. The lambda itself is generic and serves
        // both kinds of offer.
        DrawOfferCards<ListRealEstateAvailable::HouseItem, KeyTypeHouse>(
            "houses", "buy-house-", listing_->availableItemsHouses,
            &ListRealEstateAvailable::HouseItem::house, &DrawHousePicture, 0, button);
    } else {
        DrawOfferCards<ListRealEstateAvailable::ApartmentItem, KeyTypeApartment>(
            "apartments", "buy-apartment-", listing_->availableItemsApartment,
            &ListRealEstateAvailable::ApartmentItem::apartment, &DrawApartmentPicture,
            static_cast<int>(ListRealEstateAvailable::kPictures), button);
    }
}

void RealEstateView::DrawManagement() {
    PropertyManagementPanel& p = *management_;
    // Without an office there is no level, staff or efficiency to show, so the offer to buy one
    // takes the whole sub-tab.
    if (p.noOffice.IsShown()) {
        Ui::Text(
            "A property-management company looks after your rentals: more "
            "employees, a better office and a higher efficiency mean lower costs.");
        Ui::Text("The office costs " + NewsLog::Money(PropertyManagement::kOfficePrice) + ".");
        if (p.buyOfficeButton.IsShown() &&
            MoveButton("Buy a management office##buy-office", PlayerAction::BuyOffice())) {
            p.buyOfficeButton.Click();
            if (p.last) {
                // Takes the result out of the panel and leaves it empty, so that the purchase is
                // told once. The hold buttons tell theirs in the release handler instead.
                Made(*std::exchange(p.last, std::nullopt));
            }
        }
        return;
    }
    Ui::Text(p.OfficeLevel);
    Ui::Text(p.Employees);
    Ui::Text("Efficiency");
    // ImGui fills its progress bars with the histogram colour, so that is the one replaced, for
    // this bar only.
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, Ui::Colour(p.SliderColor.color));
    // The bar takes a fraction, so 30 of a maximum of 120 fills a quarter. The tiny lower bound
    // avoids dividing by zero while the maximum is 0.
    ImGui::ProgressBar(p.Efficency.Value() / std::max(1e-6f, p.Efficency.Maximum()), ImVec2(-1, 0));
    ImGui::PopStyleColor();
    Ui::Text(
        "Efficiency is how much of your properties' upkeep your employees can handle; each "
        "handles more with the property-management upgrade. Each month the office charges "
        "the employees' salaries of $" +
        Truncate::AddCommas(PropertyManagement::kMonthlySalary) +
        " each, times the efficiency while it is 95 % or less, in full above.");
    Ui::Text("Hold a button to repeat it.");
    // These bypass MoveButton: the press and release handlers added in the constructor report the
    // whole hold.
    Ui::HoldButton("Upgrade office##upgrade-office", p.upgradeButton);
    ImGui::SameLine();
    Ui::HoldButton("Hire##hire", p.hireButton);
    ImGui::SameLine();
    Ui::HoldButton("Fire##fire", p.fireButton);
}

}  // namespace velmor::app
