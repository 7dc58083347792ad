// What a user did to a control, as a backend reports it to the dialog's command table.
#pragma once

enum class EControlEvent {
  Clicked,         // button or check box clicked
  SelChange,       // combo box selection changed by the user
  SelStep,         // the same, by a key that steps through the closed list (an arrow key):
                   // the user browses the list
  DateTimeChange,  // date picker changed
  ItemChanged,     // list view item changed
  Click,           // click on the list view
  EditChanged,     // an edit box's text changed by the user, and the user is done with it
};
