#pragma once

#include "app/Components.h"
#include "app/views/Shell.h"
#include "app/views/View.h"

namespace velmor::app {

// The profile: the games played, the best net worth, the hardest difficulty won and the
// opponents eliminated.
class ProfileView : public View {
  public:
    ProfileView(Shell& shell, Components& c)
        : shell_(shell), profile_(c.profile.get()), backButton_(&c.backButton) {}

    void Draw() override;
    void Enter() override;
    void Leave() override;

  private:
    Shell& shell_;
    ProfileScreen* profile_;
    engine::Button* backButton_;
};

}  // namespace velmor::app
