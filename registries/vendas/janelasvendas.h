#pragma once

// Registers with the search dialog the windows it opens for the sales side:
// the return-items picker for a document chosen to be returned, and the
// product variants for a product with variants chosen for a fiscal document.
void RegistraJanelasVendas();
