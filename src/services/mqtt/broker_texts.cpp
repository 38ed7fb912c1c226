/*
 * Turns broker events and error codes into Hungarian sentences. Three tables map system error
 * numbers, MQTT client library codes and connect refusal codes to reasons. A shared lookup falls
 * back to a generic phrase followed by the number.
 */
#include "services/mqtt/broker_texts.h"

#include <mosquitto.h>

#include <cerrno>

namespace vfd {
namespace {

struct CodeText {
  int code;
  std::string_view text;
};

// Several numbers share one text, as ECONNABORTED and EPIPE do, so the text alone does not tell
// which one occurred.
constexpr CodeText kSystemErrorTexts[] = {
    {ECONNREFUSED, "a kapcsolatot elutasították: azon a porton nem fut bróker"},
    {ETIMEDOUT, "lejárt a kapcsolódás ideje"},
    {EHOSTUNREACH, "a gép nem érhető el"},
    {ENETUNREACH, "a hálózat nem érhető el"},
    {ECONNRESET, "a túloldal bontotta a kapcsolatot"},
    {ECONNABORTED, "megszakadt a kapcsolat"},
    {EPIPE, "megszakadt a kapcsolat"},
    {EADDRNOTAVAIL, "a cím nem használható"},
    {EACCES, "a rendszer nem engedi a kapcsolatot"},
    {EPERM, "a rendszer nem engedi a kapcsolatot"},
    {ENOMEM, "elfogyott a memória"},
    {EMFILE, "túl sok a nyitott fájl"},
};

constexpr CodeText kClientErrorTexts[] = {
    {MOSQ_ERR_NOMEM, "elfogyott a memória"},
    {MOSQ_ERR_PROTOCOL, "protokollhiba a bróker válaszában"},
    {MOSQ_ERR_INVAL, "érvénytelen beállítás"},
    {MOSQ_ERR_NO_CONN, "nincs kapcsolat"},
    {MOSQ_ERR_CONN_REFUSED, "a bróker elutasította a kapcsolódást"},
    {MOSQ_ERR_CONN_LOST, "megszakadt a kapcsolat"},
    {MOSQ_ERR_TLS, "a titkosított kapcsolat nem jött létre (TLS)"},
    {MOSQ_ERR_TLS_HANDSHAKE, "a titkosított kapcsolat nem jött létre (TLS)"},
    {MOSQ_ERR_AUTH, "a bróker nem fogadta el a felhasználót"},
    {MOSQ_ERR_ACL_DENIED, "a bróker nem engedi"},
    {MOSQ_ERR_EAI, "a gép neve nem oldható fel"},
    {MOSQ_ERR_LOOKUP, "a gép neve nem oldható fel"},
    {MOSQ_ERR_PROXY, "hiba a proxyban"},
    {MOSQ_ERR_KEEPALIVE, "a bróker nem válaszol"},
    {MOSQ_ERR_TIMEOUT, "a bróker nem válaszol"},
    {MOSQ_ERR_MALFORMED_PACKET, "hibás csomag a brókertől"},
    {MOSQ_ERR_PAYLOAD_SIZE, "túl nagy az üzenet"},
    {MOSQ_ERR_OVERSIZE_PACKET, "túl nagy az üzenet"},
};

// The answer to a connect in MQTT 3.1.1, from 1 on.
constexpr CodeText kRefusalTexts[] = {
    {1, "a bróker nem ismeri a protokoll változatát"},
    {2, "a bróker nem fogadta el az ügyfél azonosítóját"},
    {3, "a bróker szolgáltatása nem elérhető"},
    {4, "hibás felhasználónév vagy jelszó"},
    {5, "a felhasználónak nincs joga kapcsolódni"},
};

// Scans the table in order and returns the first matching text. An unknown code gives the fallback
// phrase followed by the number: code 99 in the refusal table gives the refusal phrase ending in
// "kódja 99".
template <std::size_t N>
std::string Lookup(const CodeText (&table)[N], int code, std::string_view otherwise) {
  for (const CodeText& entry : table) {
    if (entry.code == code) return std::string(entry.text);
  }
  return std::string(otherwise) + std::to_string(code);
}

}  // namespace

std::string BrokerEventText(const BrokerEvent& event, const BrokerUrl& url,
                            std::size_t queueBound) {
  std::string text;
  // Both kinds name the broker through BrokerUrlText; only the unreachable kind adds the reason
  // and the queue bound.
  if (event.kind == BrokerEvent::Kind::kReached) {
    text = "MQTT: a bróker elérhető: " + BrokerUrlText(url);
  } else {
    text = "MQTT: a bróker nem érhető el: " + BrokerUrlText(url) + " (" + event.reason +
           "); az értékek sorban várnak, legfeljebb " + std::to_string(queueBound);
  }
  // The count of lost values is appended to either kind, and only when it is above zero.
  if (event.dropped > 0) {
    text += "; eddig " + std::to_string(event.dropped) + " érték elveszett";
  }
  return text;
}

std::string BrokerSystemErrorText(int error) {
  return Lookup(kSystemErrorTexts, error, "rendszerhiba ");
}

std::string BrokerClientErrorText(int code) {
  // errno is read at the moment of this call, so the call must come before anything else that can
  // change errno.
  if (code == MOSQ_ERR_ERRNO) return BrokerSystemErrorText(errno);
  return Lookup(kClientErrorTexts, code, "az MQTT-ügyfél hibakódja ");
}

std::string BrokerRefusalText(int answer) {
  return Lookup(kRefusalTexts, answer, "a bróker elutasította a kapcsolódást, kódja ");
}

}  // namespace vfd
