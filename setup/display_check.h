#pragma once

namespace quorindale {

class Form1;

// The player confirms that Persian shows correctly; never asked again.
void yesAnswer(Form1& form);
// Enter while the check is up counts as yes.
void command3Click(Form1& form);
// Persian does not show correctly: a notice, then the help page and the end.
void noAnswer(Form1& form);
// The notice's wait is over.
void openHelpPage(Form1& form);
// The maker's address on the setup screen.
void homePageLink(Form1& form);

} // namespace quorindale
