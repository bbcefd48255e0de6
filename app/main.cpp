// The route editor.
#include "app/startup.h"

int main() { return app::RunEditor(); }
