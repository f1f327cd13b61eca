#pragma once
#include <QString>

// The statements of the contact agenda.

// Contacts whose name or city text starts with :PARAM, in any case (the
// pattern is matched against the upper-case texts), ordered by name.
QString SqlListaAgenda();
// The one contact of the details report (:ID).
QString SqlDetalheAgenda();
