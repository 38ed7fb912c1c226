<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hu_HU" sourcelanguage="en">
<context>
    <name>drive-panel</name>
    <message>
        <source>Opens the drive commissioning panel.</source>
        <translation>Megnyitja a frekvenciaváltó üzembe helyezésének és próbájának panelját.</translation>
    </message>
    <message>
        <source>Show these options and exit.</source>
        <translation>Kiírja ezeket a kapcsolókat, és kilép.</translation>
    </message>
    <message>
        <source>Show these options and the toolkit's and exit.</source>
        <translation>Kiírja ezeket és a Qt kapcsolóit, és kilép.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Kiírja a program és az űrlap változatát, és kilép.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Kapcsolók:</translation>
    </message>
    <message>
        <source>Usage: %1 [--port DEVICE [--latency MS] | --simulate[=nbe|rza]] [--trend]
       [--log FILE [--log-max SIZE]] [--watch [FILE|ADDRESS:PARAMETERS]]
       [--sequence FILE [--operator NAME] [--serial TEXT]]
       [--mqtt URL [--mqtt-ca FILE] [--mqtt-auth FILE]] [toolkit options]
       %1 [--port DEVICE | --simulate[=nbe|rza]] --run FILE [--report DIR]
       [--operator NAME] [--serial TEXT] [--log FILE] [--watch ...]
       %1 --headless --port DEVICE --watch FILE|ADDRESS:PARAMETERS
       [--log FILE] [--mqtt URL [--mqtt-ca FILE] [--mqtt-auth FILE]]
       %1 --list-ports | --scan [--port DEVICE]
</source>
        <translation>Használat: %1 [--port ESZKÖZ [--latency MS] | --simulate[=nbe|rza]] [--trend]
       [--log FÁJL [--log-max MÉRET]] [--watch [FÁJL|CÍM:PARAMÉTEREK]]
       [--sequence FÁJL [--operator NÉV] [--serial SZÖVEG]]
       [--mqtt URL [--mqtt-ca FÁJL] [--mqtt-auth FÁJL]] [a Qt kapcsolói]
       %1 [--port ESZKÖZ | --simulate[=nbe|rza]] --run FÁJL [--report KÖNYVTÁR]
       [--operator NÉV] [--serial SZÖVEG] [--log FÁJL] [--watch ...]
       %1 --headless --port ESZKÖZ --watch FÁJL|CÍM:PARAMÉTEREK
       [--log FÁJL] [--mqtt URL [--mqtt-ca FÁJL] [--mqtt-auth FÁJL]]
       %1 --list-ports | --scan [--port ESZKÖZ]
</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>ESZKÖZ</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FÁJL</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>KÖNYVTÁR</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>SZÖVEG</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>MÉRET</translation>
    </message>
    <message>
        <source>NAME[:OPTIONS]</source>
        <translation>NÉV[:BEÁLLÍTÁSOK]</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>ÚTVONAL</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NÉV</translation>
    </message>
    <message>
        <source>STYLE</source>
        <translation>STÍLUS</translation>
    </message>
    <message>
        <source>GEOMETRY</source>
        <translation>MÉRETEK</translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>CÍM</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>AZONOSÍTÓ</translation>
    </message>
    <message>
        <source>DISPLAY</source>
        <translation>KIJELZŐ</translation>
    </message>
    <message>
        <source>Talk to the drive through DEVICE (for example /dev/ttyUSB0) instead of COM1 (/dev/ttyS0); tcp://HOST:PORT reaches a serial device server whose line is set to 38400 8N1, rfc2217://HOST:PORT one that the panel sets itself.</source>
        <translation>Az ESZKÖZ-ön át beszél a hajtással (például /dev/ttyUSB0) a COM1 (/dev/ttyS0) helyett; a tcp://GÉP:PORT olyan soros eszközszerverhez kapcsolódik, amelynek a vonala már 38400 8N1, az rfc2217://GÉP:PORT olyanhoz, amelynek a vonalát a panel állítja be.</translation>
    </message>
    <message>
        <source>MS</source>
        <translation>MS</translation>
    </message>
    <message>
        <source>Wait MS milliseconds more for each reply, for a device server on the network (0 to 2000); without it, the network's round trip measured when connecting.</source>
        <translation>Minden válaszra MS ezredmásodperccel tovább vár, hálózati soros eszközszerverhez (0–2000); enélkül a kapcsolódáskor mért hálózati körbejárási idővel.</translation>
    </message>
    <message>
        <source>--port takes a network port as tcp://HOST:PORT or rfc2217://HOST:PORT, not '%1'</source>
        <translation>a --port hálózati portot tcp://GÉP:PORT vagy rfc2217://GÉP:PORT alakban vár, nem így: '%1'</translation>
    </message>
    <message>
        <source>--latency takes milliseconds from 0 to 2000, not '%1'</source>
        <translation>a --latency 0 és 2000 közötti ezredmásodpercet vár, nem így: '%1'</translation>
    </message>
    <message>
        <source>Demo: talk to a simulated drive of that type on a new pseudo-terminal (and to one of the other type at address 2); --simulate alone means nbe (NBE/NBK/NBT).</source>
        <translation>Bemutató: ilyen típusú szimulált hajtással beszél egy új pszeudoterminálon (és a másik típusú eggyel a 2-es címen); a --simulate magában nbe (NBE/NBK/NBT).</translation>
    </message>
    <message>
        <source>Open the trend window of the reported value as well (also from the right-click menu of the reply).</source>
        <translation>A jelentett érték trendablakát is megnyitja (a válasz jobb gombos menüjéből is nyílik).</translation>
    </message>
    <message>
        <source>Record every tick in FILE (CSV: time, frame sent, reply and what became of it), and each time the drive falls silent or answers again.</source>
        <translation>Minden ütemet felír a FÁJL-ba (CSV: idő, küldött keret, a válasz és ami lett belőle), és azt is, amikor a hajtás elhallgat vagy újra válaszol.</translation>
    </message>
    <message>
        <source>Start a new record file when FILE would grow past SIZE: bytes, or with k, M or G (500k, 100M, 1G; at least 4k; 100M when not given). The filled files keep their order as FILE.1, FILE.2, ... (run.1.csv); the newest 9 are kept.</source>
        <translation>Új naplófájlt kezd, amikor a FÁJL nagyobb lenne a MÉRET-nél: bájtokban, vagy k, M, G jellel (500k, 100M, 1G; legalább 4k; ha nincs megadva, 100M). A megtelt fájlok sorrendben FÁJL.1, FÁJL.2, ... nevet kapnak (run.1.csv); a legújabb 9 marad meg.</translation>
    </message>
    <message>
        <source>FILE|ADDRESS:PARAMETERS</source>
        <translation>FÁJL|CÍM:PARAMÉTEREK</translation>
    </message>
    <message>
        <source>Open the watch table as well (also from the right-click menu of the reply, or F9), with the entries of FILE, or of the short form: 3:0,2,3 watches parameters 0, 2 and 3 of the drive at address 3; 11:rza:0 names the type; groups are parted by &apos;;&apos;. --watch alone opens it empty.</source>
        <translation>A figyelőtáblát is megnyitja (a válasz jobb gombos menüjéből vagy F9-cel is), a FÁJL bejegyzéseivel vagy a rövid alakéval: a 3:0,2,3 a 3-as című hajtás 0., 2. és 3. paraméterét figyeli; a 11:rza:0 a típust is megadja; a csoportokat &apos;;&apos; választja el. A --watch magában üresen nyitja meg.</translation>
    </message>
    <message>
        <source>--watch goes with the window only</source>
        <translation>a --watch csak az ablakkal együtt adható meg</translation>
    </message>
    <message>
        <source>List the machine's serial ports and exit.</source>
        <translation>Felsorolja a gép soros portjait, és kilép.</translation>
    </message>
    <message>
        <source>Find the drives on the port (addresses 1 to 16), print them and exit: 0 when one answered, 1 when none did.</source>
        <translation>Megkeresi a porton a hajtásokat (1–16. cím), kiírja őket, és kilép: 0, ha valamelyik válaszolt, 1, ha egy sem.</translation>
    </message>
    <message>
        <source>Platform plugin of the toolkit: xcb, wayland, offscreen, ...</source>
        <translation>A Qt platformbővítménye: xcb, wayland, offscreen, ...</translation>
    </message>
    <message>
        <source>Where to look for platform plugins.</source>
        <translation>Hol keresse a platformbővítményeket.</translation>
    </message>
    <message>
        <source>Platform theme.</source>
        <translation>Platformtéma.</translation>
    </message>
    <message>
        <source>Loads an input plugin.</source>
        <translation>Betölt egy bemeneti bővítményt.</translation>
    </message>
    <message>
        <source>Widget style, for example Fusion or Windows.</source>
        <translation>A vezérlők stílusa, például Fusion vagy Windows.</translation>
    </message>
    <message>
        <source>Style sheet for the widgets.</source>
        <translation>Stíluslap a vezérlőkhöz.</translation>
    </message>
    <message>
        <source>Counts the widgets left at exit.</source>
        <translation>Kilépéskor megszámolja a megmaradt vezérlőket.</translation>
    </message>
    <message>
        <source>Lays the window out from right to left.</source>
        <translation>Jobbról balra rendezi az ablakot.</translation>
    </message>
    <message>
        <source>Geometry of the first window.</source>
        <translation>Az első ablak mérete és helye.</translation>
    </message>
    <message>
        <source>Title of the first window.</source>
        <translation>Az első ablak címe.</translation>
    </message>
    <message>
        <source>Icon of the first window.</source>
        <translation>Az első ablak ikonja.</translation>
    </message>
    <message>
        <source>Restores the session with this identifier.</source>
        <translation>Visszaállítja az ilyen azonosítójú munkamenetet.</translation>
    </message>
    <message>
        <source>X display to open (xcb).</source>
        <translation>A megnyitandó X kijelző (xcb).</translation>
    </message>
    <message>
        <source>Geometry of the first window (xcb).</source>
        <translation>Az első ablak mérete és helye (xcb).</translation>
    </message>
    <message>
        <source>--port needs a device, for example --port /dev/ttyUSB0</source>
        <translation>a --port után eszköz kell, például --port /dev/ttyUSB0</translation>
    </message>
    <message>
        <source>--simulate takes nbe or rza, not '%1'</source>
        <translation>a --simulate értéke nbe vagy rza lehet, nem '%1'</translation>
    </message>
    <message>
        <source>--simulate and --port exclude each other</source>
        <translation>a --simulate és a --port kizárja egymást</translation>
    </message>
    <message>
        <source>--log needs a file, for example --log run.csv</source>
        <translation>a --log után fájl kell, például --log run.csv</translation>
    </message>
    <message>
        <source>--log-max takes a size such as 500k, 100M or 1G, not '%1'</source>
        <translation>a --log-max értéke méret, például 500k, 100M vagy 1G, nem '%1'</translation>
    </message>
    <message>
        <source>--log-max is at least %1</source>
        <translation>a --log-max legalább %1</translation>
    </message>
    <message>
        <source>--log-max goes with --log</source>
        <translation>a --log-max csak a --log mellett adható meg</translation>
    </message>
    <message>
        <source>--list-ports goes alone</source>
        <translation>a --list-ports csak magában adható meg</translation>
    </message>
    <message>
        <source>--scan goes with --port only</source>
        <translation>a --scan mellett csak a --port adható meg</translation>
    </message>
    <message>
        <source>no display: neither DISPLAY nor WAYLAND_DISPLAY is set (start it from a desktop session, or under xvfb-run)</source>
        <translation>nincs kijelző: sem a DISPLAY, sem a WAYLAND_DISPLAY nincs beállítva (asztali munkamenetből vagy xvfb-run alatt indítsa)</translation>
    </message>
    <message>
        <source>no display: the platform is xcb but DISPLAY is not set</source>
        <translation>nincs kijelző: a platform xcb, de a DISPLAY nincs beállítva</translation>
    </message>
    <message>
        <source>no display: the platform is wayland but WAYLAND_DISPLAY is not set</source>
        <translation>nincs kijelző: a platform wayland, de a WAYLAND_DISPLAY nincs beállítva</translation>
    </message>
    <message>
        <source>unexpected argument '%1'</source>
        <translation>váratlan argumentum: '%1'</translation>
    </message>
    <message>
        <source>unknown option: %1</source>
        <translation>ismeretlen kapcsoló: %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>a(z) %1 után érték kell</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>a(z) %1 nem kap értéket</translation>
    </message>
    <message>
        <source>cannot open a window: no display answers (DISPLAY=%1)</source>
        <translation>nem nyitható ablak: egy kijelző sem válaszol (DISPLAY=%1)</translation>
    </message>
    <message>
        <source>no simulated drive: %1</source>
        <translation>nincs szimulált hajtás: %1</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Publish every accepted value, the selected drive's and the watched ones, to the MQTT broker at mqtt://HOST[:PORT]/PREFIX (mqtts:// for TLS), retained, on PREFIX/ADDRESS/PARAMETER; the link's events on PREFIX/status. Nothing is subscribed: no command comes in over the network.</source>
        <translation>Minden elfogadott értéket, a kiválasztott hajtásét és a figyelteket is, elküld az mqtt://GÉP[:PORT]/ELŐTAG MQTT-brókernek (TLS-sel mqtts://), megtartva, az ELŐTAG/CÍM/PARAMÉTER témán; a kapcsolat eseményeit az ELŐTAG/status témán. Semmire nem iratkozik fel: hálózaton át parancs nem jön be.</translation>
    </message>
    <message>
        <source>With mqtts://: the authority that signed the broker's certificate (without it, those the system trusts).</source>
        <translation>mqtts:// mellett: a bróker tanúsítványát aláíró hitelesítő (nélküle a rendszer által elfogadottak).</translation>
    </message>
    <message>
        <source>The broker's user name and password from FILE, which only its owner may read: user:password, or the two on two lines; else from DRIVE_PANEL_MQTT_USER and DRIVE_PANEL_MQTT_PASSWORD.</source>
        <translation>A bróker felhasználóneve és jelszava a FÁJL-ból, amelyet csak a tulajdonosa olvashat: felhasználó:jelszó, vagy a kettő két sorban; különben a DRIVE_PANEL_MQTT_USER és a DRIVE_PANEL_MQTT_PASSWORD változóból.</translation>
    </message>
    <message>
        <source>Run without a window, for a service: poll the values of --watch on --port, and nothing else, publish them to --mqtt, and write each event of the link, the port and the broker as a line on standard error; no command goes out, and SIGTERM ends it at once.</source>
        <translation>Ablak nélkül fut, szolgáltatásként: a --port porton a --watch értékeit kérdezi le, mást nem, a --mqtt brókernek küldi őket, és a kapcsolat, a port és a bróker minden eseményét egy sorban a szabványos hibakimenetre írja; parancsot nem küld, a SIGTERM azonnal leállítja.</translation>
    </message>
    <message>
        <source>--mqtt goes with the window or --headless</source>
        <translation>a --mqtt az ablakkal vagy a --headless kapcsolóval jár</translation>
    </message>
    <message>
        <source>--mqtt-ca goes with an mqtts:// address</source>
        <translation>a --mqtt-ca mqtts:// címmel jár</translation>
    </message>
    <message>
        <source>--mqtt-auth goes with --mqtt</source>
        <translation>a --mqtt-auth a --mqtt kapcsolóval jár</translation>
    </message>
    <message>
        <source>--headless does not go with --list-ports or --scan</source>
        <translation>a --headless nem jár a --list-ports és a --scan kapcsolóval</translation>
    </message>
    <message>
        <source>--headless needs --port</source>
        <translation>a --headless mellé --port kell</translation>
    </message>
    <message>
        <source>--headless needs --watch: the values to poll</source>
        <translation>a --headless mellé --watch kell: a lekérdezendő értékek</translation>
    </message>
    <message>
        <source>--headless needs --watch: the file names no value to poll</source>
        <translation>a --headless mellé --watch kell: a fájl egy lekérdezendő értéket sem nevez meg</translation>
    </message>
    <message>
        <source>--trend goes with the window only</source>
        <translation>a --trend csak az ablakkal jár</translation>
    </message>
    <message>
        <source>cannot read the broker's authority: %1</source>
        <translation>a bróker hitelesítőjének fájlja nem olvasható: %1</translation>
    </message>
    <message>
        <source>Open the test window as well (also from the right-click menu of the reply), with the test sequence of FILE.</source>
        <translation>A teszt ablakot is megnyitja (a válasz jobb gombos menüjéből is), a FÁJL tesztsorozatával.</translation>
    </message>
    <message>
        <source>Run the test sequence of FILE without a window, print a line per step and exit: 0 when every check held, 1 when one did not or the run was aborted, 2 when it could not run, 3 when it ran but its report is missing.</source>
        <translation>Ablak nélkül lefuttatja a FÁJL tesztsorozatát, lépésenként egy sort ír ki, és kilép: 0, ha minden ellenőrzés teljesült, 1, ha valamelyik nem, vagy a futás megszakadt, 2, ha nem indulhatott el, 3, ha lefutott, de a jegyzőkönyve hiányzik.</translation>
    </message>
    <message>
        <source>With --run: write the report (HTML and PDF) and the run record into DIR.</source>
        <translation>A --run mellett: a jegyzőkönyvet (HTML és PDF) és a futás naplóját a KÖNYVTÁR-ba írja.</translation>
    </message>
    <message>
        <source>With --run or --sequence: the operator in the report.</source>
        <translation>A --run vagy a --sequence mellett: a jegyzőkönyvben szereplő kezelő.</translation>
    </message>
    <message>
        <source>With --run or --sequence: the drive&apos;s serial number in the report.</source>
        <translation>A --run vagy a --sequence mellett: a hajtás gyári száma a jegyzőkönyvben.</translation>
    </message>
    <message>
        <source>--run and --sequence go without --list-ports and --scan</source>
        <translation>a --run és a --sequence nem adható meg a --list-ports és a --scan mellett</translation>
    </message>
    <message>
        <source>--run and --sequence go one at a time</source>
        <translation>a --run és a --sequence közül csak az egyik adható meg</translation>
    </message>
    <message>
        <source>--run needs a file</source>
        <translation>a --run után fájl kell</translation>
    </message>
    <message>
        <source>--report goes with --run</source>
        <translation>a --report csak a --run mellett adható meg</translation>
    </message>
    <message>
        <source>--operator and --serial go with --run or --sequence</source>
        <translation>az --operator és a --serial csak a --run vagy a --sequence mellett adható meg</translation>
    </message>
    <message>
        <source>--headless goes without --run and --sequence</source>
        <translation>a --headless nem adható meg a --run és a --sequence mellett</translation>
    </message>
</context>
</TS>
